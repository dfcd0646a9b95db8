#pragma once
// The record behind every interned type code: shapes, line-type index, properties, name types and
// how each loaded map defines the code.
#include <cstdint>

#include "engine/base/NameList.h"
#include "engine/base/PerMapEntries.h"

namespace com::kest::quor::routing {

struct TypeCodeEntry {
    base::NameList<> nameTypes;                          // interned name-type names
    // By map index, for the loaded maps that declare the code: its local number there and the
    // number of the map's declarations.
    base::PerMapEntries<std::int32_t, -1> declarations;
    std::uint32_t definitionCount = 0;                   // 0: no loaded map knows the code
    std::uint8_t shapes = 0;                             // 1 point, 2 line or boundary, 4 ring
    std::uint16_t lineTypeIndex = 0;                     // 0: not a line type code
    std::uint32_t properties = 0;

    // -1 where the map does not declare the code.
    std::int32_t localNumber(std::uint32_t mapIndex) const { return declarations.valueAt(mapIndex); }
    std::uint32_t definitionCountIn(std::uint32_t mapIndex) const { return declarations.countAt(mapIndex); }

    // The slot holding the code's entry, creating the entry on first use. The null code has a
    // process-wide slot of its own.
    static TypeCodeEntry** get(const char* typeCode);
    // The code's entry when it exists; never creates one.
    static TypeCodeEntry* existing(const char* typeCode);
    // Deletes the slot's old entry when it differs from entry, then stores entry.
    static void replace(TypeCodeEntry** slot, TypeCodeEntry* entry);
    // Deletes the slot's entry and clears the slot.
    static void destroy(TypeCodeEntry** slot);

    // The shapes byte of the code's entry; 0 for a code without one.
    static std::uint8_t getFlags(const char* typeCode);
    // Flag bits 3 and 4 of the code's properties: a name type of the code carries house numbers on
    // the left ("lhnr") or on the right ("rhnr"). False for a code without an entry.
    static bool hasLeftHouseNumbers(const char* typeCode);
    static bool hasRightHouseNumbers(const char* typeCode);
    // The code's entry lists the interned name type (compared by identity).
    static bool hasNameType(const char* typeCode, const char* nameType);
};

// The null type code: the code of entry-less elements and of straight connections.
const char* const& emptyTypeCodeName();

}  // namespace com::kest::quor::routing
