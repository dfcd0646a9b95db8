#pragma once
// The searches over edges, a first cut: the part the plain and the adjacency search share (names,
// cursor, point iterator, cached boxes, the current edge record's start and end and the direction flag), then
// the two kinds with their queues.
#include <cstdint>

#include "engine/access/DistanceQueue.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

class PolylineSearchBase {
public:
    PolylineSearchBase() { names.stale = names.staleCount = 1; }
    PolylineSearchBase(const PolylineSearchBase&) = delete;
    PolylineSearchBase& operator=(const PolylineSearchBase&) = delete;

    // The search runs the edge the way its current node record points: the direction flag and
    // the record's reverse flag are both set or both clear.
    bool directionMatches() const { return (direction != 0) == (cursor.reverse != 0); }
    // The current edge record's points from segmentStart, backward when the search runs against
    // the edge's direction, clipped to the rectangle and thinned by the metres.
    EdgePointIterator& pointIteratorIn(const BoundingBoxRegion& rectangle, double meters) {
        iterator.begin(direction != 0 ? 1 : 0, segmentStart, meters, rectangle);
        return iterator;
    }
    EdgePointIterator& pointIterator(double meters) { return pointIteratorIn(BoundingBoxRegion(), meters); }

    NameRecordList names;
    EdgeCursor cursor;
    EdgePointIterator iterator{&cursor};
    BoundingBoxRegion box;
    BoundingBoxRegion segmentBox;
    // The current edge record's start and end, filled by the edge walk.
    Position segmentStart = Position::invalid;
    Position segmentEnd = Position::invalid;
    // Set when the search runs against the edge's direction.
    std::uint8_t direction = 0;

protected:
    ~PolylineSearchBase() = default;
};

class PolylineSearch : public PolylineSearchBase {
public:
    double currentDistance() const { return distanceQueue.currentDistance(); }

    DistanceQueue<PolylineSearch> distanceQueue;
};

class AdjacencySearch : public PolylineSearchBase {
public:
    // The current element's id with its directed edge number: the node record's address rounded
    // up to even, plus 1 against the edge's direction.
    ElementId advanceId();
    // The id of the opposite direction.
    ElementId reverseId() const;

    ElementId current{};
    DistanceQueue<AdjacencySearch> distanceQueue;

private:
    std::uint32_t directedNumber() const;
};

}  // namespace com::kest::quor::access
