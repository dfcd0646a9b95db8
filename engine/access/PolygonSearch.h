#pragma once
// The search over areas: a first cut with its cursor, names, point iterator, cached box, union scratch, positions
// and queue.
#include "engine/access/AreaCursor.h"
#include "engine/access/DistanceQueue.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

class PolygonSearch {
public:
    PolygonSearch() { names.stale = names.staleCount = 1; }
    PolygonSearch(const PolygonSearch&) = delete;
    PolygonSearch& operator=(const PolygonSearch&) = delete;

    // Stand-in acceptance: every element the cursor stands on.
    bool accept() const { return true; }
    // The next accepted area; the walk begins on the restart marker. Clears the per-area caches.
    bool nextAccepted();
    // The current area's outline clipped to the rectangle and thinned by the metres (below -1.0:
    // ring starts only); an empty walk without a current area.
    AreaPointIterator& pointIteratorIn(const BoundingBoxRegion& rectangle, double meters);
    AreaPointIterator& pointIterator(double meters) { return pointIteratorIn(BoundingBoxRegion(), meters); }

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
