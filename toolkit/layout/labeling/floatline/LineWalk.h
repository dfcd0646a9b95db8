#pragma once
// The part walk and the middle-out plan shared by the line label generators: line parts of a
// geometry one after another, the midpoint of a part, and where the two runs of characters
// either side of the middle start and stop.
#include <cstdint>

#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

// The points whose coordinates and kinds the geometry's arrays really hold.
std::int32_t linePointsHeld(const geo::DoubleGeometry& g);

// The next line part at or after from: start is its first point, end one past its last point;
// start is the point count when no line is left.
void nextLinePart(const geo::DoubleGeometry& g, std::int32_t from, std::int32_t& start, std::int32_t& end);

// The point halfway along the part into centre, the unit direction there into direction (when not
// null), and the first point of the segment holding it; -1 for a part without a usable length.
std::int32_t lineMidpoint(const geo::DoubleGeometryPtr& g, std::int32_t start, std::int32_t end,
                          const geo::DoublePointPtr& centre, const geo::DoublePointPtr& direction);

// Where the runs go from the midpoint segment s: the characters before the middle walk from
// beforeVertex toward beforeStop, those after it from afterVertex toward afterStop (both stops
// exclusive). A reversed text swaps the directions.
struct RunPlan {
    std::int32_t beforeVertex, beforeStop, afterVertex, afterStop;
};
RunPlan planRuns(bool reversed, std::int32_t s, std::int32_t start, std::int32_t end);

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
