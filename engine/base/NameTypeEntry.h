#pragma once
// The record behind every interned name type: its name tables in the loaded maps, the shapes of
// the type codes that carry it and its house-number sides.
#include <cstdint>

#include "base/Containers.h"
#include "engine/base/PerMapEntries.h"

namespace com::kest::quor::access {
class NameRecord;
}

namespace com::kest::quor::base {

class NameTypeEntry {
public:
    com::kest::base::KString baseName;              // the name without its side words
    // By map index, for the loaded maps with a table of the name type: the number of the map's
    // table that holds it and how many of the map's tables do.
    PerMapEntries<std::int32_t, -1> tables;
    std::uint32_t queryMark = 0;
    std::int32_t totalTables = 0;
    std::uint8_t side = 0;                          // 0 unclassified, 1 none, 2 left, 3 right
    std::uint8_t attribute = 0;
    std::uint8_t shapes = 0;                        // union of the shapes of the codes declaring it
    std::uint8_t leftHouseNumbers = 0;
    std::uint8_t rightHouseNumbers = 0;

    // -1 where no table of that map holds the name type.
    std::int32_t tableByMap(std::uint32_t mapIndex) const { return tables.valueAt(mapIndex); }
    std::uint32_t tablesByMap(std::uint32_t mapIndex) const { return tables.countAt(mapIndex); }

    // The slot holding the name type's entry, creating the entry on first use. The null name type
    // has one process-wide slot of its own.
    static NameTypeEntry** get(const char* nameType);
    // Puts entry into slot and destroys the entry it held, unless that is entry itself.
    static void reset(NameTypeEntry** slot, NameTypeEntry* entry);
    // Whether a table of the record's map holds the name type; creates the type's entry.
    static bool hasLocalNumber(const access::NameRecord& record, const char* nameType);

    // Once per process, while side is 0: the side words of the name type's text give side and
    // base name.
    void classifySide(const char* nameType);
    // Every name type's query mark becomes 0.
    static void clearAllQueryMarks();
};

}  // namespace com::kest::quor::base
