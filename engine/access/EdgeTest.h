#pragma once
// The test of one directed edge of an accepted edge element, written once for the edge search and
// for the walk over a composed edge's single edges. A walk supplies: cursor (the edge cursor on the
// edge's record), stateTests, targetIsRecord, segmentStart, segmentEnd, direction, edgeIndex,
// segmentBox, edgeNumber(), markNamesStale(), namesPass(map filter) and pointBox() (the box of the
// edge's points).
#include <cstdint>

#include "engine/access/EdgeCursor.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/access/SearchState.h"

namespace com::kest::quor::access {

template <typename Walk>
bool edgeTestPasses(Walk& w) {
    EdgeCursor& c = w.cursor;
    const SearchState& st = c.state();
    if (w.stateTests != 0) {
        if ((st.state == 2 || st.state == 3) && w.targetIsRecord != 0) {
            // Onto the target's record within this element only; b's parity is the direction.
            const std::uint32_t b = st.element.number - 2u;
            auto step = [&] {
                w.segmentStart = w.segmentEnd;
                c.nextNode();
                w.segmentEnd = c.destination;
                ++w.edgeIndex;
                w.segmentBox = BoundingBoxRegion();
            };
            while (c.nextNodeAddress != 0 && c.nextNodeAddress < b) step();
            if (c.currentNode < b && c.nextNodeAddress != 0) step();
            w.markNamesStale();
            if ((b & 1u) != 0) w.direction ^= 1u;
            if (!(c.mapIndex == st.element.mapIndex() && w.edgeNumber() == st.element.number)) {
                c.skipRestOfTile = 1;
                return false;
            }
        } else if (st.state == 1) {
            const Position& p = w.direction != 0 ? w.segmentEnd : w.segmentStart;
            const std::uint32_t t = c.tolerance();
            if (t == 0) {
                if (!(p == st.position)) return false;
                if (st.excludeReverse != 0 && c.mapIndex == st.element.mapIndex() &&
                    (w.edgeNumber() ^ 1u) == st.element.number) {
                    return false;
                }
            } else if (t < maxAxisDistance(p, st.position)) {
                return false;
            }
        }
    }
    // One-way elements: ADJACENCY refuses the reversed visit, INCIDENCY the forward one.
    if (c.oneWay != 0) {
        const std::uint8_t mode = c.filter().directionRestriction;
        if ((mode == 2 && w.direction != 0) || (mode == 3 && w.direction == 0)) return false;
    }
    const MapFilter* filter = c.currentMapFilter();
    if (filter == nullptr || !w.namesPass(*filter)) return false;
    const Region& region = *c.filter().region;
    if (region.kind() != Region::kDummy && !region.contains(w.segmentStart) && !region.contains(w.segmentEnd) &&
        !region.intersects(w.pointBox())) {
        return false;
    }
    return st.state != 4 || w.pointBox().packedDistanceTo(st.position) <= st.maxDistance;
}

}  // namespace com::kest::quor::access
