#pragma once
// Searching the sorted name tables of a database's maps for names that begin with, or match, a
// query: which maps and tables take part, and the order, limits and count of the results.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::access {

class Database;
class NameRecordList;
class Region;

// The options of one search, read from its option text.
struct NameIndexOptions {
    bool grouping = false;  // "strategy=PrecompiledUnique"
    com::kest::base::KString separator;
    bool typesGiven = false;
    com::kest::base::KVector<const char*> types;  // interned, sorted; only with typesGiven
    std::uint8_t shapeMask = 255;
    std::uint32_t maxNum = 0xFFFFFFFFu;
    std::uint32_t maxDifferent = 0xFFFFFFFFu;
    bool directAccess = false;
    bool ordered = true;
    com::kest::base::KVector<std::int32_t> mapIds;  // empty: every map

    static NameIndexOptions parse(const char* text);
    bool acceptsMap(std::uint16_t mapIndex) const;
    bool acceptsType(const char* nameType) const;
};

// Empties list, then fills it with the names found in the selected maps that the region (null:
// everywhere) meets. Returns the number of groups for the grouping strategy, else the summed sizes
// of the candidate ranges. Compiles the process-wide matcher: the caller holds the interface's lock.
std::uint32_t searchNameIndex(const Database* database, std::string_view query, const char* options,
                              NameRecordList& list, const Region* region);

}  // namespace com::kest::quor::access
