#pragma once
// Keys whose value is one of a few words standing for numbers (anchors, units).
#include <cstddef>
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::layout::street::top {

struct WordValue {
    const char* word;
    std::int32_t value;
};

// The value of the word at the key, compared exactly; `current` when the key is absent or holds
// none of the words.
std::int32_t wordKey(const ::com::kest::sdf::SDFNodePtr& config, const char* key, const WordValue* words,
                     std::size_t count, std::int32_t current);

template <std::size_t N>
std::int32_t wordKey(const ::com::kest::sdf::SDFNodePtr& config, const char* key, const WordValue (&words)[N],
                     std::int32_t current) {
    return wordKey(config, key, words, N, current);
}

}  // namespace com::kest::map::tarnel::layout::street::top
