#pragma once
// Measures a configuration value before it is copied or placed again: how many properties and
// vector elements it holds, counted with every place a shared value stands in, and how many levels
// of nodes and vectors lie below it. The walk keeps its own stack and stops once the count passes
// the limit, so that no value can make it run long or deep.
#include <cstdint>

#include "tolv/base/java/lang/ObjectPtr.h"

namespace com::kest::sdf::parser {

struct TreeMeasure {
    // Properties and elements, all levels; past limit the walk stopped early.
    std::int64_t count = 0;
    // 0 for a node or vector holding no node or vector, one more for each level below; 0 for
    // anything else.
    std::int32_t height = 0;

    static TreeMeasure of(const ::tolv::base::java::lang::ObjectPtr& value, std::int64_t limit);
};

}  // namespace com::kest::sdf::parser
