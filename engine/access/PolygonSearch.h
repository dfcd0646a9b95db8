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

// How the segment a-b meets the ray from p toward increasing x: not at all (above, below or level
// with it), or meeting its line left of p (not counted) or at or right of p (counted).
enum class RayCrossing : std::uint8_t { none, counted, notCounted };

// The crossing rule of the containment test and of the segment crossing test (unsigned
// comparisons; a point on the segment counts it as crossed).
RayCrossing rayCrossing(const Position& p, const Position& a, const Position& b);
// p lies in the closed box of a-b; an axis on which a and b are equal is not tested.
bool withinSegmentBox(const Position& p, const Position& a, const Position& b);

class PolygonSearch : public SearchCore<PolygonSearch> {
public:
    static constexpr std::uint8_t kShapeMask = shapeRing;
    static constexpr bool kRingShaped = true;

    PolygonSearch() { names.stale = names.staleCount = 1; }

    // The area test; in states 2 and 3 it moves the cursor onto the target entry.
    bool accept();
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

    // Queries over the current area. Its box: the area's position with every node, or for a
    // single node the points of its list; kept until the area changes.
    const BoundingBoxRegion& boundingBox();
    // The centre of the box.
    Position referencePoint() { return boundingBox().center(); }
    // Even-odd rule over the rings with a ray toward increasing x (no wrap-around).
    bool contains(const Position& p);
    // The nearest point of the outline: metres (1e10 for none) or packed distances (all ones for
    // none); the first two give p itself at distance 0 when the area contains it.
    double nearestPoint(const Position& p, Position& out);
    PackedDistance nearestPointPacked(const Position& p, Position& out);
    PackedDistance nearestBoundaryPoint(const Position& p, Position& out);
    // Two units beside the middle of the first ring's first edge; may lie outside a concave area.
    Position innerPoint();

    // The queue's measure: the nearest outline point, or the position at 0 inside the area.
    static constexpr bool kDirectedIds = false;
    PackedDistance queueDistance(const Position& at, PackedDistance, Position& nearest) {
        return nearestPointPacked(at, nearest);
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
