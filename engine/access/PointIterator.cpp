#include "engine/access/PointIterator.h"

#include <bit>

#include "engine/base/Map.h"

namespace com::kest::quor::access {

PackedDistance spacingDistance(double meters) {
    // metersToEngine saturates: negative distances and NaN give 0.
    return packedSquare(metersToEngine(meters));
}

std::uint32_t pointIdStride(std::uint32_t t) {
    if (t == 0xFFFFFFFFu) return 0x80000000u;  // t + 1 wraps to 0
    const auto bits = static_cast<std::int32_t>(std::bit_width(t + 1));
    const std::int32_t exponent = 31 - bits;
    // Only a tile of 2^31 - 1 or more lists, impossible in a real map, has a negative exponent.
    return exponent < 0 ? 1u : std::uint32_t{1} << exponent;
}

void PointIterator::setClipAndSpacing(const BoundingBoxRegion& rectangle, double meters) {
    clip = BoundingBoxRegion::withCorners(rectangle.init(), rectangle.min(), rectangle.max());
    minSpacing = spacingDistance(meters);
}

PackedDistance EdgePointIterator::recordLength() const {
    if (cursor == nullptr || cursor->lengthDimension < 0 || cursor->lengthValue < 0 || cursor->position().map == nullptr) {
        return 0xFFFFFFFFu;
    }
    const double meters = cursor->position().map->decodeEdgeLength(static_cast<std::uint32_t>(cursor->lengthDimension),
                                                                   static_cast<std::uint32_t>(cursor->lengthValue));
    return spacingDistance(meters);
}

PackedDistance AreaPointIterator::areaSpacing(double meters) { return meters < -1.0 ? 0xFFFFFFFFu : spacingDistance(meters); }

}  // namespace com::kest::quor::access
