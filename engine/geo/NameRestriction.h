#pragma once
// Patterns that restrict a geocoder search to names of given types.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Containers.h"
#include "engine/base/RegexMatcher.h"

namespace com::kest::quor::geo {

// A compiled pattern; copies share the matcher, the last owner destroys it.
class NamePattern {
public:
    // Compiled on folded text when folding, with the transliterating table. The flags are kept here;
    // the compile itself chooses them (the callers' 1 on folded text matches as its 9 does).
    NamePattern(std::string_view pattern, bool folding, std::uint32_t compileFlags);

    std::shared_ptr<base::RegexMatcher> matcher;
    com::kest::base::KString text;
    std::uint32_t compileFlags;
    bool compiled;  // false when the pattern was rejected: it matches nothing
};

// A name type (interned; null: any free-text name type) and the pattern its names must match.
struct NameRestriction {
    NameRestriction(const char* nameType_, const NamePattern& pattern_) : nameType(nameType_), pattern(pattern_) {}

    const char* nameType;
    NamePattern pattern;
};

}  // namespace com::kest::quor::geo
