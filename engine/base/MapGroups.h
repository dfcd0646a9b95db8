#pragma once
// Map groups: the key and value pairs of the maps' "Groups" header entries, gathered in one
// process-wide table, the selection expressions that pick maps by them and the group listings.
//
// Keys are names of the engine's name pool, values and their folded forms texts of the group value
// pool, locales names of the locale pool: all equality tests compare pointers.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/base/StringPool.h"

namespace com::kest::quor::access {
class Database;
class NameRecordList;
}  // namespace com::kest::quor::access

namespace com::kest::quor::base {

class Map;

// 100 buckets, load factor 2, no header, private copies.
StringPool& groupValuePool();

// "UNDEFINED" in the name pool: the key of entries written without one, any key in a selection.
const char* undefinedGroupKey();

struct MapGroupEntry {
    const char* key = nullptr;
    const char* value = nullptr;
    const char* foldedValue = nullptr;
    const char* locale = nullptr;
    std::uint16_t mapIndex = 0;
};

using MapGroupList = com::kest::base::KVector<const MapGroupEntry*>;

// One bit per map index.
using MapBitSet = com::kest::base::KVector<bool>;

struct MapSelectionTerm {
    const char* key = nullptr;  // undefinedGroupKey() for any key; null for a key no map has used
    com::kest::base::KString pattern;  // empty: any value
    com::kest::base::KString prefix;   // folded literal beginning of an anchored pattern
    std::uint8_t negated = 0;
};

struct MapSelection {
    static constexpr std::uint8_t andMode = 0;
    static constexpr std::uint8_t orMode = 1;

    com::kest::base::KVector<MapSelectionTerm> terms;
    std::uint8_t mode = orMode;
    com::kest::base::KString text;  // parsed again whenever a map is added
};

class MapGroupTable {
public:
    // A "Groups" text larger than this in the queue has it parsed at once.
    static constexpr std::size_t pendingLimit = 0x20000;

    MapGroupTable() = default;
    ~MapGroupTable();
    MapGroupTable(const MapGroupTable&) = delete;
    MapGroupTable& operator=(const MapGroupTable&) = delete;

    // A map's "Groups" header value; ignored when empty or when the map index already has entries.
    void queue(std::string_view text, std::uint16_t mapIndex);
    void queue(const char* text, std::uint16_t mapIndex);
    void parsePending();

    bool isSelected(const MapSelection& selection, std::uint32_t mapIndex);

    // The not-found entry (key "INVALID", locale "DEFAULT") when nothing fits; a null locale is
    // "DEFAULT". Among the map's entries of the key the first in the locale, else the last in
    // "DEFAULT".
    const MapGroupEntry& find(const Map* map, const char* key, const char* locale);
    const MapGroupEntry& findForIndex(std::uint32_t mapIndex, const char* key, const char* locale);
    // "(null)" for an entry without value.
    bool valueOf(const Map* map, const char* key, const char* locale, const char** value);
    bool valueOfIndex(std::uint32_t mapIndex, const char* key, const char* locale, const char** value);
    // The map's entries with that key, "DEFAULT" entries first.
    void entriesOf(const Map* map, const char* key, MapGroupList& out);
    void entriesOfIndex(std::uint32_t mapIndex, const char* key, MapGroupList& out);

    // The one not-found entry.
    static const MapGroupEntry& notFound();

    // For the listings: the entries of one key in folded-value order (null for a key never seen).
    const com::kest::base::KVector<MapGroupEntry*>* sortedEntriesOf(const char* key);
    // The entries of one map in parse order (null when the index has no list).
    const com::kest::base::KVector<const MapGroupEntry*>* mapEntries(std::uint32_t mapIndex) const;

private:
    struct KeyList {
        const char* key;
        com::kest::base::KVector<MapGroupEntry*> entries;  // owned
        std::size_t sortedCount = 0;
    };
    struct Pending {
        std::uint16_t mapIndex;
        com::kest::base::KString text;
    };

    void parseText(std::uint16_t mapIndex, std::string_view text);
    void addToken(std::uint16_t mapIndex, std::string_view token);
    KeyList* keyList(const char* key);

    com::kest::base::KVector<KeyList> keyLists_;
    com::kest::base::KUnorderedMap<const char*, std::size_t> keyIndex_;
    com::kest::base::KVector<Pending> pending_;
    std::size_t pendingBytes_ = 0;
    com::kest::base::KVector<com::kest::base::KVector<const MapGroupEntry*>> perMap_;
};

// The process-wide table, made on first use and destroyed at exit.
MapGroupTable& mapGroupTable();

// False only on a syntax error (the selection then selects no map). Pending groups are parsed
// first, so keys of maps added since the last query are known.
bool mapSelectionParse(MapSelection& selection, std::string_view text);

// result gets one bit per index of openMaps: open and selected.
void mapSelectionEvaluate(MapGroupTable& table, const MapSelection& selection, const MapBitSet& openMaps,
                          MapBitSet& result);

// Appends the entries that match a group query, of maps the database selects (every map for a
// null database).
void mapGroupsMatching(MapGroupTable& table, MapGroupList& out, const access::Database* database,
                       std::string_view query);

// Keeps the entries in locale and in "DEFAULT": per map and key the localised entries when there
// are any, else one "DEFAULT" entry. Leaves the list ordered by map index, then key. A null locale
// leaves the list alone.
void mapGroupsFilter(MapGroupList& list, const char* locale);
// One entry per distinct key, folded value and locale (an order by identity).
void mapGroupsDistinct(MapGroupList& list);
// By key identity, then folded value in code-point order.
void mapGroupsSortByValue(MapGroupList& list);
// Appends one resolved name per entry (its value, locale and folded value, a table per key named
// after the key) and returns the new number of names.
std::uint32_t mapGroupsToNames(const MapGroupList& list, access::NameRecordList& names);

// The map's value of the key in the locale, as find gives it.
bool mapGroupValue(const Map* map, const char* key, const char* locale, com::kest::base::KString& value);

}  // namespace com::kest::quor::base
