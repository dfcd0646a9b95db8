#pragma once
// The search over areas: a first cut with its cursor, names, point iterator, cached box, union scratch, positions
// and queue.
#include <cstdint>

#include "engine/access/AreaCursor.h"
#include "engine/access/ConstantCategories.h"
#include "engine/access/DistanceQueue.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"
#include "engine/access/SearchCore.h"

namespace com::kest::quor::access {

class PolygonSearch : public SearchCore<PolygonSearch> {
public:
    static constexpr std::uint8_t kShapeMask = shapeRing;
    static constexpr bool kRingShaped = true;

    PolygonSearch() { names.stale = names.staleCount = 1; }

    // Stand-in acceptance until the area test is in: an area whose type the map filter accepts.
    bool accept() const { return filterAcceptsType(cursor); }
    // The next accepted area; the walk begins on the restart marker. Clears the per-area caches.
    bool nextAccepted();
    // The current area's outline clipped to the rectangle and thinned by the metres (below -1.0:
    // ring starts only); an empty walk without a current area.
    AreaPointIterator& pointIteratorIn(const BoundingBoxRegion& rectangle, double meters);
    AreaPointIterator& pointIterator(double meters) { return pointIteratorIn(BoundingBoxRegion(), meters); }

    // Appends the area's names in its list order.
    void collectNames(NameRecordList& list) {
        appendNames<ElementCursor>(list, cursor, cursor.name, &ElementCursor::firstName, &ElementCursor::nextName);
    }

    // The queue's measure. Interim: the area's start.
    static constexpr bool kDirectedIds = false;
    PackedDistance queueDistance(const Position& at, PackedDistance, Position& nearest) const {
        nearest = cursor.start;
        return packedDistanceAdd(packedDistanceX(cursor.start, at), packedDistanceY(cursor.start, at));
    }
    ElementId queueId() const { return ElementId{0, cursor.current, cursor.mapIndex}; }

    bool advance() { return nextAccepted(); }
    bool hasElement() const { return cursor.hasTile() && cursor.current != 0; }
    void resetWalk() { cursor.setRestartMarker(); }

    NameRecordList names;
    AreaCursor cursor;
    AreaPointIterator iterator{&cursor};
    // The current area's bounding box, built when first asked for.
    BoundingBoxRegion box;
    UnionRegion unionScratch;
    Position first = Position::invalid;
    Position second = Position::invalid;
    DistanceQueue<PolygonSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
