#pragma once
// The record behind every interned name type: its name tables in the loaded maps, the shapes of
// the type codes that carry it and its house-number sides.
#include <cstdint>

#include "base/Containers.h"
#include "engine/base/NameList.h"

namespace com::kest::quor::base {

class NameTypeEntry {
public:
    com::kest::base::KString baseName;              // the name without its side words
    NameList<std::int32_t, -1> tableByMap;          // by map index; -1: no table of that map holds it
    NameList<std::uint32_t, 0> tablesByMap;         // by map index
    std::uint32_t queryMark = 0;
    std::int32_t totalTables = 0;
    std::uint8_t side = 0;                          // 0 unclassified, 1 none, 2 left, 3 right
    std::uint8_t attribute = 0;
    std::uint8_t shapes = 0;                        // union of the shapes of the codes declaring it
    std::uint8_t leftHouseNumbers = 0;
    std::uint8_t rightHouseNumbers = 0;

    // The slot holding the name type's entry, creating the entry on first use. The null name type
    // has one process-wide slot of its own.
    static NameTypeEntry** get(const char* nameType);

    // Once per process, while side is 0: the side words of the name type's text give side and
    // base name.
    void classifySide(const char* nameType);
    // Every name type's query mark becomes 0.
    static void clearAllQueryMarks();
};

}  // namespace com::kest::quor::base
