#pragma once
// One candidate house number found along a street (or a crossing street): its text as stored, the
// folded key by which candidates are sorted and made unique, its place and where it came from.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::access {

struct HouseNumberRecord {
    com::kest::base::KString text;
    com::kest::base::KString key;
    Position position = Position::invalid;
    ElementId id{};
    const char* typeCode = routing::emptyTypeCodeName();
    // 1 a crossing; for house numbers the side of the street: 2 left, 3 right.
    std::uint8_t kind = 0;
};

}  // namespace com::kest::quor::access
