#pragma once
// The search over composed edges: a first cut with its cursor, names, point iterator, cached box and
// queue.
#include <cstdint>
#include <string_view>

#include "engine/access/ConstantCategories.h"
#include "engine/access/DistanceQueue.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"
#include "engine/access/SearchCore.h"

namespace com::kest::quor::access {

class Database;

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

    // The place of the house number on the current composed edge: Database::locateHouseNumber on
    // each of its single edges passing the edge test in turn, until one finds it.
    std::uint8_t locateHouseNumber(const Database& database, std::string_view number, Position& out);

    // The single edges of the current composed edge in record order, each visited forward: every
    // edge in mode 0, those passing the edge test in mode 1. Its own walk over the search's cursor,
    // with the compiled direction restriction 0 while it moves.
    class EdgeWalk {
    public:
        explicit EdgeWalk(MultiPolylineSearch& owner) : search(owner), cursor(owner.cursor) {}
        EdgeWalk(const EdgeWalk&) = delete;
        EdgeWalk& operator=(const EdgeWalk&) = delete;

        // To the first passing edge, its names collected; false without one.
        bool begin(std::uint8_t walkMode);
        // To the next passing edge; false at the end.
        bool next();

        // What the edge test asks of a walk.
        std::uint32_t edgeNumber() const { return ((cursor.currentNode + 1u) & ~1u) + direction; }
        void markNamesStale() { names.stale = 1; }
        bool namesPass(const MapFilter& filter);
        const BoundingBoxRegion& pointBox();

        MultiPolylineSearch& search;
        EdgeCursor& cursor;
        std::uint8_t mode = 1;
        std::uint8_t valid = 0;
        Position segmentStart = Position::invalid;
        Position segmentEnd = Position::invalid;
        std::uint8_t direction = 0;
        std::uint32_t edgeIndex = 0;
        BoundingBoxRegion segmentBox;
        std::uint8_t stateTests = 1;
        std::uint8_t targetIsRecord = 0;
        // The current edge's names: the element's, then its node's.
        NameRecordList names;

    private:
        // From the current record on, to the first that passes.
        bool settle();
        // To the following record of the element; false past the last.
        bool stepRecord();
        void collectNames();

        // The record the walk stands on, to find it again after other reads moved the cursor.
        std::uint32_t node_ = 0;
    };

    NameRecordList names;
    EdgeCursor cursor;
    EdgePointIterator iterator{&cursor};
    BoundingBoxRegion box;
    std::int32_t marker = -1;
    DistanceQueue<MultiPolylineSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
