#pragma once
// The options of one geocoder run, applied one option text at a time.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/ExternFilter.h"
#include "engine/base/Config.h"

namespace com::kest::quor::access {
class Database;
class Region;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

enum SearchStrategy : std::int32_t {
    Auto = 0,
    PrecompiledUnique = 1,
    Grep = 2,
    Brudix = 3,
    Fenwo = 4,
};

class SearchConfig {
public:
    using KeyList = com::kest::base::KVector<const char*>;

    explicit SearchConfig(access::Database* database);
    ~SearchConfig();
    SearchConfig(const SearchConfig&) = delete;
    SearchConfig& operator=(const SearchConfig&) = delete;

    // One option text, "key=value|key=value"; keys it does not know are ignored.
    void parse(std::string_view text);
    // Intersects the filter's region with r; the region object in place is never changed, since
    // filter copies share it.
    void addRegion(const access::Region& r);

    // The locale the run's names are read in.
    const char* runLocale() const { return locale; }
    // The extra map-group keys; one shared empty list while none was ever given.
    const KeyList& moreKeyList() const;

    std::int32_t index = -1;  // -1 a new search, -2 an invalid option value
    std::int32_t strategy = PrecompiledUnique;
    std::int32_t maxNum = 10;
    access::Database* database;
    std::unique_ptr<KeyList> moreKeys;  // interned map-group keys; made on the first key
    access::ExternFilter filter;
    base::Config::Members categories;  // interned type codes, sorted and unique
    const char* locale;                // interned in the locale pool
    bool hasCategories = false;
};

// Intersects filter's region with r, as SearchConfig::addRegion does for its own filter.
void addRegionTo(access::ExternFilter& filter, const access::Region& r);

// Whether count exceeds the most results kept: both as unsigned 32-bit numbers, so a negative
// maxNum keeps everything and 0 nothing.
inline bool exceedsMaxNum(std::uint32_t count, std::int32_t maxNum) {
    return count > static_cast<std::uint32_t>(maxNum);
}
// Whether a collection of count results is full, by the same unsigned reading.
inline bool reachesMaxNum(std::uint32_t count, std::int32_t maxNum) {
    return count >= static_cast<std::uint32_t>(maxNum);
}
// factor × maxNum as a limit, worked in 64 bits so it cannot wrap: -1 (no limit) for a negative
// maxNum, otherwise capped at 2147483647.
inline std::int32_t scaledMaxNum(std::int32_t maxNum, std::uint32_t factor) {
    if (maxNum < 0) return -1;
    const std::uint64_t product = static_cast<std::uint64_t>(maxNum) * factor;
    return product > 2147483647u ? 2147483647 : static_cast<std::int32_t>(product);
}
// Whether factor × count exceeds maxNum, in 64 bits; a negative maxNum is no limit, so never.
inline bool scaledCountExceedsMaxNum(std::uint32_t count, std::uint32_t factor, std::int32_t maxNum) {
    if (maxNum < 0) return false;
    return static_cast<std::uint64_t>(count) * factor > static_cast<std::uint64_t>(maxNum);
}

}  // namespace com::kest::quor::geo
