#include "engine/routing/SegmentsCross.h"

#include <algorithm>

#include "engine/access/PolygonSearch.h"

namespace com::kest::quor::routing {

using access::Position;
using access::RayCrossing;
using access::rayCrossing;

namespace {

bool hits(RayCrossing s) { return s != RayCrossing::none; }

}  // namespace

bool segmentsCross(const Position& a, const Position& b, const Position& c, const Position& d) {
    // The left end of each segment; the second end when the x are equal.
    const Position& left1 = a.x < b.x ? a : b;
    const Position& right1 = a.x < b.x ? b : a;
    const Position& left2 = c.x < d.x ? c : d;
    const Position& right2 = c.x < d.x ? d : c;
    if (right1.x < left2.x || right2.x < left1.x) return false;
    if (std::max(a.y, b.y) <= std::min(c.y, d.y) || std::max(c.y, d.y) <= std::min(a.y, b.y)) return false;

    const RayCrossing s1 = rayCrossing(left1, left2, right2);
    const RayCrossing s2 = rayCrossing(right1, left2, right2);
    const RayCrossing s3 = rayCrossing(left2, left1, right1);
    const RayCrossing s4 = rayCrossing(right2, left1, right1);
    if (hits(s1) && hits(s2)) return s1 != s2;
    if (hits(s3) && hits(s4)) return s3 != s4;
    if (hits(s1) && hits(s3)) return s1 == s3;
    if (hits(s2) && hits(s4)) return s2 == s4;
    if (hits(s1) && hits(s4)) return s1 == s4;
    return s2 == s3;
}

}  // namespace com::kest::quor::routing
