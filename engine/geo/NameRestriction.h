#pragma once
// Patterns that restrict a geocoder search to names of given types.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/ExternFilter.h"
#include "engine/base/RegexMatcher.h"

namespace com::kest::quor::base {
class Map;
}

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

// The map test a search filter carries for its restrictions: a map passes when every restriction
// can find a matching name in it.
class NameFilter : public access::MapPredicate {
public:
    NameFilter() = default;
    NameFilter(const com::kest::base::KVector<NameRestriction>* restrictions_, bool freeTextOnly_)
        : restrictions(restrictions_), freeTextOnly(freeTextOnly_) {}

    bool accept(const base::Map& map) const override;

    const com::kest::base::KVector<NameRestriction>* restrictions = nullptr;  // not owned; null: none
    bool freeTextOnly = false;  // untyped restrictions look only at name types with a query mark
};

// Whether the map can hold a match of every restriction. A map lacking a table of a restricted
// type is rejected before any name is read or the map is stamped; numeric tables of a restricted
// type pass without a test. The patterns' matchers are used, so the caller holds the API lock.
bool mapHasMatchingNames(const NameFilter& filter, const base::Map& map);

}  // namespace com::kest::quor::geo
