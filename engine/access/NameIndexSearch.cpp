#include "engine/access/NameIndexSearch.h"

#include <algorithm>
#include <functional>

#include "engine/access/Database.h"
#include "engine/access/NameIndexReaders.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Region.h"
#include "engine/base/Map.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/PropertyMap.h"

namespace com::kest::quor::access {

using base::NameTable;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

enum : std::uint8_t { kPoint = 1, kLine = 2, kRing = 4, kAllShapes = 255 };

void readLimit(const base::PropertyMap& properties, std::string_view key, std::uint32_t& out) {
    std::int32_t value = 0;
    if (properties.getInt(key, value)) out = static_cast<std::uint32_t>(value);
}

bool tableQualifies(const NameIndexOptions& options, const NameTable& table) {
    if (options.directAccess && table.nameFeatureIndex == nullptr) return false;
    const base::NameTypeEntry* entry = *base::NameTypeEntry::get(table.typeName());
    if ((entry->shapes & options.shapeMask) == 0) return false;
    return options.acceptsType(table.typeName());
}

// Calls visit(map, table) for each table to search, in map-slot and table order, until it returns
// false.
template <typename Visit>
void forEachTable(const Database* database, const NameIndexOptions& options, const Region* region, Visit visit) {
    for (Database::MapIterator it = Database::mapsBegin(database); it.database != nullptr; it.next()) {
        base::Map& map = *it.map;
        if (region != nullptr && !region->intersects(map.boundingBox())) continue;
        if (!options.acceptsMap(map.mapIndex())) continue;
        map.touch();
        const base::NameManager& names = map.names();
        for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
            const NameTable& table = names.table(t);
            if (!tableQualifies(options, table)) continue;
            if (!visit(map, table)) return;
        }
    }
}

// By the text's bytes, unsigned, a prefix first; equal texts keep their order.
void sortByText(NameRecordList& list) {
    std::stable_sort(list.storage.begin(), list.storage.begin() + list.size(),
                     [](const NameRecord& a, const NameRecord& b) { return a.text < b.text; });
}

void cut(NameRecordList& list, std::uint32_t n) {
    if (list.size() > n) list.resize(n);
}

std::uint32_t searchGroups(const Database* database, std::string_view query, const NameIndexOptions& options,
                           NameRecordList& list, const Region* region) {
    const std::uint32_t limit = std::min(options.maxDifferent, options.maxNum);
    NameGroupMap groups;
    forEachTable(database, options, region, [&](const base::Map& map, const NameTable& table) {
        if (options.separator.empty()) {
            collectNames(table, query, map, limit, groups);
        } else {
            collectGroups(table, query, map, limit, groups, options.separator);
        }
        return options.ordered || groups.size() < limit;
    });
    groups.appendTo(list);
    cut(list, options.maxNum);
    return groups.size();
}

std::uint32_t searchRanges(const Database* database, std::string_view query, const NameIndexOptions& options,
                           NameRecordList& list, const Region* region) {
    std::uint64_t count = 0;
    forEachTable(database, options, region, [&](const base::Map& map, const NameTable& table) {
        const std::optional<CandidateRange> range = candidateRange(table, query);
        if (!range) return true;
        collectRange(table, query, map, *range, list, options.maxNum);
        count += range->size();
        if (list.size() > options.maxNum) {
            sortByText(list);
            cut(list, options.maxNum);
        }
        return true;
    });
    sortByText(list);
    // Many large tables cannot wrap the count around to a small one.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 0xFFFFFFFFu));
}

}  // namespace

NameIndexOptions NameIndexOptions::parse(const char* text) {
    NameIndexOptions options;
    base::PropertyMap properties;
    if (text != nullptr) properties.parse(text);

    KString value;
    options.grouping = properties.getString("strategy", value) && value == "PrecompiledUnique";
    properties.getString("separator", options.separator);

    KVector<KString> entries;
    if (properties.getList("types", entries, ",")) {
        if (entries.empty() || entries.front() != "All") {
            options.typesGiven = true;
            for (const KString& entry : entries) {
                const char* type = base::internNameType(entry, false);
                if (type == nullptr || (*base::NameTypeEntry::get(type))->totalTables == 0) continue;
                options.types.push_back(type);
            }
            std::sort(options.types.begin(), options.types.end(), std::less<>());
            options.types.erase(std::unique(options.types.begin(), options.types.end()), options.types.end());
        }
    }
    entries.clear();
    if (properties.getList("shapes", entries, ",")) {
        if (entries.empty() || entries.front() != "All") {
            options.shapeMask = 0;
            for (const KString& entry : entries) {
                if (entry == "Point") options.shapeMask |= kPoint;
                if (entry == "Line") options.shapeMask |= kLine;
                if (entry == "Ring") options.shapeMask |= kRing;
            }
        }
    }
    readLimit(properties, "max-num", options.maxNum);
    readLimit(properties, "max-different", options.maxDifferent);
    properties.getBool("direct_access", options.directAccess);
    properties.getBool("ordered", options.ordered);
    // One entry that is not a number leaves the list empty, which means every map.
    properties.getIntList("map-ids", options.mapIds, ",");
    return options;
}

bool NameIndexOptions::acceptsMap(std::uint16_t mapIndex) const {
    if (mapIds.empty()) return true;
    return std::find(mapIds.begin(), mapIds.end(), std::int32_t{mapIndex}) != mapIds.end();
}

bool NameIndexOptions::acceptsType(const char* nameType) const {
    return !typesGiven || std::binary_search(types.begin(), types.end(), nameType, std::less<>());
}

std::uint32_t searchNameIndex(const Database* database, std::string_view query, const char* options,
                              NameRecordList& list, const Region* region) {
    list.clear();
    const NameIndexOptions parsed = NameIndexOptions::parse(options);
    return parsed.grouping ? searchGroups(database, query, parsed, list, region)
                           : searchRanges(database, query, parsed, list, region);
}

}  // namespace com::kest::quor::access
