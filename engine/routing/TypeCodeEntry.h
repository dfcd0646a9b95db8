#pragma once
// The record behind every interned type code: shapes, line-type index, properties, name types and
// how each loaded map defines the code.
#include <cstdint>

#include "engine/base/NameList.h"

namespace com::kest::quor::routing {

struct TypeCodeEntry {
    base::NameList<> nameTypes;                          // interned name-type names
    base::NameList<std::int32_t, -1> localNumbers;       // by map index; -1: the map lacks the code
    base::NameList<std::uint32_t, 0> definitionCounts;   // by map index
    std::uint32_t definitionCount = 0;                   // 0: no loaded map knows the code
    std::uint8_t shapes = 0;                             // 1 point, 2 line or boundary, 4 ring
    std::uint16_t lineTypeIndex = 0;                     // 0: not a line type code
    std::uint32_t properties = 0;

    // The slot holding the code's entry, creating the entry on first use. The null code has a
    // process-wide slot of its own.
    static TypeCodeEntry** get(const char* typeCode);
    // The code's entry when it exists; never creates one.
    static TypeCodeEntry* existing(const char* typeCode);
    // Deletes the slot's old entry when it differs from entry, then stores entry.
    static void replace(TypeCodeEntry** slot, TypeCodeEntry* entry);
    // Deletes the slot's entry and clears the slot.
    static void destroy(TypeCodeEntry** slot);
};

// The null type code: the code of entry-less elements and of straight connections.
const char* const& emptyTypeCodeName();

}  // namespace com::kest::quor::routing
