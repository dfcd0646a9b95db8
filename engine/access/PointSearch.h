#pragma once
// The search over points of interest: a first cut with its cursor, names, position and queue.
#include "engine/access/DistanceQueue.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointCursor.h"

namespace com::kest::quor::access {

class PointSearch {
public:
    PointSearch() { names.stale = names.staleCount = 1; }
    PointSearch(const PointSearch&) = delete;
    PointSearch& operator=(const PointSearch&) = delete;

    // Stand-in acceptance: every element the cursor stands on.
    bool accept() const { return true; }
    // The next accepted point; the walk begins on the restart marker.
    bool nextAccepted();
    // The distance in metres of the queue's next result.
    double currentDistance() const { return distanceQueue.currentDistance(); }

    NameRecordList names;
    PointCursor cursor;
    Position position = Position::invalid;
    DistanceQueue<PointSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
