#pragma once
// The search over composed edges: a first cut with its cursor, names, point iterator, cached box and
// queue.
#include <cstdint>

#include "engine/access/DistanceQueue.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

class MultiPolylineSearch {
public:
    MultiPolylineSearch() { names.stale = names.staleCount = 1; }
    MultiPolylineSearch(const MultiPolylineSearch&) = delete;
    MultiPolylineSearch& operator=(const MultiPolylineSearch&) = delete;

    // Stand-in acceptance: every element the cursor stands on.
    bool accept() const { return true; }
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

    NameRecordList names;
    EdgeCursor cursor;
    EdgePointIterator iterator{&cursor};
    BoundingBoxRegion box;
    std::int32_t marker = -1;
    DistanceQueue<MultiPolylineSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
