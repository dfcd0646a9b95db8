#pragma once
// The search over composed edges: a first cut with its cursor, names, point iterator, cached box and
// queue.
#include <cstdint>

#include "engine/access/ConstantCategories.h"
#include "engine/access/DistanceQueue.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"
#include "engine/access/SearchCore.h"

namespace com::kest::quor::access {

class MultiPolylineSearch : public SearchCore<MultiPolylineSearch> {
public:
    static constexpr std::uint8_t kShapeMask = shapeLine;
    static constexpr bool kRingShaped = false;

    // Each composed edge once: the compiled direction restriction starts at 0.
    MultiPolylineSearch() {
        names.stale = names.staleCount = 1;
        cursor.filter().directionRestriction = 0;
    }

    // The composed-edge test; in states 2 and 3 it moves the cursor onto the target entry.
    bool accept();
    // The next accepted edge; the walk begins when the cursor has no element. Clears the caches.
    bool nextAccepted();
    // The current edge's box: the stored one, else the hull of its start and node destinations;
    // kept until the next element.
    const BoundingBoxRegion& boundingBox();
    // Every point of the current edge, part by part, thinned by the metres.
    EdgePointIterator& pointIterator(double meters) {
        iterator.begin(2, cursor.start, meters, BoundingBoxRegion());
        return iterator;
    }

    // First names only: the element's own names, never a node's.
    void collectNames(NameRecordList& list) {
        appendNames<ElementCursor>(list, cursor, cursor.name, &ElementCursor::firstName, &ElementCursor::nextName);
    }

    // The queue's measure: the edge's nearest point.
    static constexpr bool kDirectedIds = true;
    PackedDistance queueDistance(const Position& at, PackedDistance, Position& nearest) {
        return nearestPointPacked(at, nearest);
    }
    ElementId queueId() const { return ElementId{0, cursor.current, cursor.mapIndex}; }

    bool advance() { return nextAccepted(); }
    bool hasElement() const { return cursor.hasTile() && cursor.current != 0; }
    void resetWalk() { cursor.setRestartMarker(); }

    // Queries over every point of the current composed edge, part by part, without clipping or
    // spacing. The length sums the segments' lengths in engine distance units.
    std::uint64_t length();
    // The packed distance of the position from the nearest point of the edge, written to out;
    // all ones, out untouched, without a segment.
    PackedDistance nearestPointPacked(const Position& p, Position& out);
    // The same in metres of the approximate measure; 1e10 without a segment.
    double nearestPoint(const Position& p, Position& out);
    // The side of the edge the position lies on, by the segment nearest to it: 2 left, 3 right, 1
    // without a segment. Nearest to a vertex between two segments, the outer side of its turn.
    std::uint8_t sideOf(const Position& p);
    // The middle of the part where half the length is reached; the first position without length.
    void midPoint(Position& out);

    NameRecordList names;
    EdgeCursor cursor;
    EdgePointIterator iterator{&cursor};
    BoundingBoxRegion box;
    std::int32_t marker = -1;
    DistanceQueue<MultiPolylineSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
