#pragma once
// The searches over edges: the part the plain and the adjacency search share (names, cursor,
// point iterator, cached boxes, the edge walk over the current element's edge records with their
// start, end and visit direction, and the walk's switches), the walk itself, then the plain kind
// with its queue. The adjacency kind has its own pair.
#include <cstdint>

#include "engine/access/ConstantCategories.h"
#include "engine/access/DistanceQueue.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"
#include "engine/access/SearchCore.h"

namespace com::kest::quor::access {

class PolylineSearchBase {
public:
    // Where the edge walk stands: before the element's first edge, on an edge, or past the last
    // edge of an element it may not leave.
    enum Walk : std::uint8_t { kWalkNotStarted = 0, kOnEdge = 1, kWalkEnded = 2 };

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
    // The current edge record's points in stored order (mode 0) or backward (mode 1) from
    // segmentStart, unthinned and unclipped.
    EdgePointIterator& pointIteratorInMode(std::int32_t mode) {
        iterator.begin(mode, segmentStart, 0.0, BoundingBoxRegion());
        return iterator;
    }

    // Queries over the current edge's points, in traversal order (backward on the reversed visit)
    // unless said otherwise. The box of every point, kept until the edge changes.
    const BoundingBoxRegion& boundingBox();
    // The planar metres and the approximate engine units of the points in stored order.
    double length();
    std::uint32_t approximateLength();
    // The middle of the segment where half the approximate length is reached; the first point of
    // the traversal for an edge without length.
    void midPoint(Position& out);
    // The point the percentage of the planar length along; 100 and more give the last point.
    void pointAtPercent(Position& out, double percent);
    // Metres to the nearest point, written to out; 1e10 with out untouched without a segment.
    // The indexed form also gives the point index at or after the nearest point.
    double nearestPoint(const Position& p, Position& out);
    double nearestPointIndexed(const Position& p, Position& out, std::int32_t& index);
    // The packed distance to the nearest point; all ones, out untouched, when the element box
    // lies farther than the limit (all ones for none).
    PackedDistance nearestPointWithin(const Position& p, Position& out, PackedDistance limit);
    // kSideNone, kSideLeft or kSideRight.
    std::uint8_t sideOf(const Position& p);
    // The metres along the traversal to the point nearest to p; 0.0 without a segment.
    double offsetAlong(const Position& p);

    // The directed number of the current edge: its record's address rounded up to even, plus 1
    // for the reversed visit (32-bit wrapping).
    std::uint32_t edgeNumber() const { return ((cursor.currentNode + 1u) & ~1u) + (direction != 0 ? 1u : 0u); }
    // The current edge's id: the element's map with the directed edge number.
    ElementId edgeId() const { return ElementId{0, edgeNumber(), cursor.mapIndex}; }

    // The queue's measure, shared by the edge kinds: the edge's nearest point, all ones when its
    // box lies beyond the limit.
    static constexpr bool kDirectedIds = true;
    PackedDistance queueDistance(const Position& at, PackedDistance limit, Position& nearest) {
        return nearestPointWithin(at, nearest, limit);
    }
    ElementId queueId() const { return edgeId(); }

    // The element cursor stands on an element.
    bool onElement() const { return cursor.hasTile() && cursor.current != 0; }
    bool hasElement() const { return walk == kOnEdge && onElement(); }
    // The walk starts again before the first edge; in all-elements mode at the walk's start.
    void resetWalk() {
        walk = kWalkNotStarted;
        edgeIndex = 0;
        direction = 0;
        if (allElements != 0) cursor.setRestartMarker();
    }
    // The next visit: the element's first edge, the same edge reversed when the direction
    // restriction asks for both visits, else the next edge. False past the element's last edge.
    bool stepEdge();
    // The element step of the walk: the first element when the cursor is on its restart marker;
    // outside all-elements mode the walk keeps its element and the step fails; otherwise the next
    // element, unless stay is set, when the cursor keeps its element and the step succeeds.
    bool stepElementUnless(bool stay);
    // The current edge changed: its names go stale down to the element's own, its box and the
    // reversed visit are dropped.
    void resetNames();
    // The element's names (counted once per element), then unless firstNamesOnly the node's.
    void collectNames(NameRecordList& list);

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
    std::uint8_t walk = kWalkNotStarted;
    // 1 for the element's first edge; 0 without one.
    std::uint32_t edgeIndex = 0;
    // The number of names of the element itself; -1 while unknown.
    std::int32_t elementNameCount = -1;
    // On: the walk moves from element to element. Check mode 1: edges pass the edge test; 0:
    // every edge passes. First-names-only: an edge's names are its element's.
    std::uint8_t allElements = 1;
    std::uint8_t checkMode = 1;
    std::uint8_t firstNamesOnly = 0;
    // The directed edge last handed out (its number and map); word 0 stays the search's.
    ElementId current{};
    // Off: the edge test skips the conditions of the search state.
    std::uint8_t stateTests = 1;
    // States 2 and 3: the target is an edge-record address, not an element entry (found when
    // the cursor enters a tile).
    std::uint8_t targetIsRecord = 0;

    // The current element's box: its stored box, else its start and node positions; kept until
    // the element changes.
    const BoundingBoxRegion& elementBox() {
        if (!box.init()) cursor.extendByElement(box);
        return box;
    }

protected:
    ~PolylineSearchBase() = default;
};

// The advance step of the line kinds: to the next edge of the walk that passes the edge test, on
// elements that pass the element test. The kind supplies stepElement, acceptElement and acceptEdge.
template <typename Search>
bool advanceEdgeWalk(Search& s) {
    while (s.allElements != 0 || s.walk != PolylineSearchBase::kWalkEnded) {
        if (s.walk != PolylineSearchBase::kOnEdge) {
            bool stepped = false;
            do {
                stepped = s.stepElement();
            } while (stepped && !s.acceptElement());
            if (!s.onElement()) return false;
        }
        if (s.stepEdge() && (s.checkMode == 0 || s.acceptEdge())) return true;
    }
    return false;
}

class PolylineSearch : public PolylineSearchBase, public SearchCore<PolylineSearch> {
public:
    static constexpr std::uint8_t kShapeMask = shapeLine;
    static constexpr bool kRingShaped = false;

    double currentDistance() const { return distanceQueue.currentDistance(); }
    bool advance() { return advanceEdgeWalk(*this); }
    bool stepElement() { return stepElementUnless(false); }
    // The element test; in states 2 and 3 it moves the cursor onto the target's element.
    bool acceptElement();
    // The test of the current directed edge of an accepted element.
    bool acceptEdge();
    // What the edge test asks of the walk beyond its fields.
    void markNamesStale() {
        names.stale = 1;
        names.staleCount = 1;
    }
    bool namesPass(const MapFilter& filter) { return namesMatchRestriction(filter); }
    const BoundingBoxRegion& pointBox() { return boundingBox(); }

    // The interned name type of name i of the current edge; the empty name type past the names.
    const char* nameTypeAt(std::uint32_t i);

    // Stands the search on one directed edge (the number's lowest bit is the direction) or on an
    // element's first edge (by its entry address), through a filter that restricts nothing;
    // nothing happens when it stands there already. False, valid clear, when there is no such
    // element.
    static bool beginAtElement(const Database& database, const ElementId& id, PolylineSearch& search);

    // While it lives, every edge of the element passes and is visited once: the state tests and
    // the edge tests are off and the compiled direction restriction is 0. All three come back on
    // every exit.
    class NameScope {
    public:
        explicit NameScope(PolylineSearch& search);
        ~NameScope();
        NameScope(const NameScope&) = delete;
        NameScope& operator=(const NameScope&) = delete;

    private:
        PolylineSearch& search_;
        std::uint8_t stateTests_;
        std::uint8_t checkMode_;
        std::uint8_t directionRestriction_;
    };
    // Appends the current element's names, then the node names of each of its edges in record
    // order; the walk stays on the edge it stood on.
    void collectElementNames(NameRecordList& out);

    DistanceQueue<PolylineSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
