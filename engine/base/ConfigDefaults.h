#pragma once
// The built-in type-code group configuration, one line per element, in load order. Internal: read
// by Config::loadDefaults and by tests.
#include <cstdint>

namespace com::kest::quor::base::detail {

struct DefaultLines {
    const char* const* lines;
    std::uint32_t count;
};

DefaultLines defaultConfigLines();

}  // namespace com::kest::quor::base::detail
