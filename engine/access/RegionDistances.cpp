// Distances and sizes of rectangles and crosses for the tile walks, the accept tests and the
// distance queue.
#include "engine/access/Region.h"

namespace com::kest::quor::access {

namespace {

PackedDistance smaller(PackedDistance a, PackedDistance b) { return a < b ? a : b; }
PackedDistance larger(PackedDistance a, PackedDistance b) { return a > b ? a : b; }

}  // namespace

std::int32_t BoundingBoxRegion::zoneOf(const Position& p) const {
    const std::int32_t column = p.x < min_.x ? 0 : (p.x > max_.x ? 2 : 1);
    const std::int32_t row = p.y < min_.y ? 0 : (p.y > max_.y ? 2 : 1);
    return 3 * column + row;
}

PackedDistance BoundingBoxRegion::packedDistanceTo(const Position& p) const {
    if (min_.x < max_.x) {
        switch (zoneOf(p)) {
            case 0:
            case 6: return smaller(packedDistance(p, corner(0)), packedDistance(p, corner(1)));
            case 2:
            case 8: return smaller(packedDistance(p, corner(3)), packedDistance(p, corner(2)));
            case 1:
            case 7: return smaller(packedDistanceX(p, min_), packedDistanceX(p, max_));
            case 3: return packedDistanceY(p, min_);
            case 5: return packedDistanceY(p, max_);
            default: return 0;
        }
    }
    if (contains(p)) return 0;
    PackedDistance best = 0xFFFFFFFFu;
    for (std::int32_t i = 0; i < 4; ++i) {
        Position nearest;
        best = smaller(best, nearestPointOnSegment(p, corner(i), corner((i + 1) % 4), nearest));
    }
    return best;
}

PackedDistance BoundingBoxRegion::extent(bool metreUnits) const {
    if (metreUnits) {
        const PackedDistance bottom = packedDistance(corner(0), corner(1));
        const PackedDistance top = packedDistance(corner(3), corner(2));
        const PackedDistance left = packedDistance(corner(0), corner(3));
        return larger(larger(bottom, top), left);
    }
    return larger(ringDistance(min_.x, max_.x), ringDistance(min_.y, max_.y) / 2);
}

PackedDistance CrossRegion::packedDistanceTo(const Position& p) const {
    const std::uint32_t gx = ringDistance(p.x, center_.x);
    const std::uint32_t gy = ringDistance(p.y, center_.y);
    if (width_ >= gx || width_ >= gy) return 0;
    const PackedDistance x = packedDistanceXUnits(gx - width_, cosLatitudeTable[center_.y >> 20]);
    const PackedDistance y = packedSquare((gy - width_) / 2);
    return smaller(x, y);
}

void CrossRegion::coverBox(const BoundingBoxRegion& box) {
    std::uint32_t width = 0;
    for (std::int32_t i = 0; i < 4; ++i) {
        const std::uint32_t d = crossDistance(box.corner(i), center_);
        if (d > width) width = d;
    }
    width_ = width;
}

}  // namespace com::kest::quor::access
