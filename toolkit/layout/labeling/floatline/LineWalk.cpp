#include "toolkit/layout/labeling/floatline/LineWalk.h"

#include <cmath>

#include "toolkit/geo/GeometryUtils.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

using geo::DoubleGeometry;

std::int32_t linePointsHeld(const DoubleGeometry& g) {
    if (g.x.isNull() || g.y.isNull() || g.kinds.isNull()) return 0;
    std::int32_t n = g.size;
    if (g.x->length < n) n = g.x->length;
    if (g.y->length < n) n = g.y->length;
    if (g.kinds->length < n) n = g.kinds->length;
    return n;
}

void nextLinePart(const DoubleGeometry& g, std::int32_t from, std::int32_t& start, std::int32_t& end) {
    const std::int32_t held = linePointsHeld(g);
    std::int32_t i = from < 0 ? 0 : from;
    while (i < held && g.kinds->data[i] != DoubleGeometry::KIND_LINE) ++i;
    if (i >= held) {
        start = g.size;
        end = g.size;
        return;
    }
    start = i;
    const std::int32_t e = g.endOfPart(i + 1);
    end = e < held ? e : held;
}

std::int32_t lineMidpoint(const geo::DoubleGeometryPtr& g, std::int32_t start, std::int32_t end,
                          const geo::DoublePointPtr& centre, const geo::DoublePointPtr& direction) {
    const double length = geo::GeometryUtils::polylineLength(g, start, end);
    if (!(length > 0.0) || !std::isfinite(length)) return -1;
    const std::int32_t s = geo::GeometryUtils::pointAtDistance(g, start, end, length * 0.5, centre, direction);
    if (s < start || s + 1 >= end) return -1;
    if (!std::isfinite(centre->x) || !std::isfinite(centre->y)) return -1;
    if (!direction.isNull() && (!std::isfinite(direction->x) || !std::isfinite(direction->y))) return -1;
    return s;
}

RunPlan planRuns(bool reversed, std::int32_t s, std::int32_t start, std::int32_t end) {
    if (reversed) return {s + 1, end, s, start - 1};
    return {s, start - 1, s + 1, end};
}

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
