#pragma once
// Where a search stands and what its tile walk is to visit: a plain record, copied member by
// member, its queue of name features included.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"

namespace com::kest::quor::access {

struct NameFeatureCursor;

struct SearchState {
    // 0 walk, 1 at a position, 2 at one element, 3 name features, 4 by distance, 5 tile
    // enumeration, 6 unset (begin turns it into 0).
    std::int32_t state = 6;
    Position position = Position::invalid;
    ElementId element{};
    PackedDistance maxDistance = 0;
    // State 3: the features not yet visited; the front is element.
    com::kest::base::KDeque<ElementId> nameFeatures;
    std::uint8_t excludeReverse = 0;
    std::uint8_t onePerTypeCode = 0;

    // State 3 over the name's feature list from begin up to end, ids of the given map: every
    // 32-bit entry from begin's start while below end's start, when both use one reader.
    void beginNameFeatures(NameFeatureCursor begin, const NameFeatureCursor& end, std::uint16_t mapIndex);
    // Drops the front feature: the next one becomes element, or the zero id when none is left.
    void popNameFeature();
};

}  // namespace com::kest::quor::access
