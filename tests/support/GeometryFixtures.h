#pragma once
// Helpers of the geometry tests: texts as std::string, and point buffers made from and read into
// lists of points.
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace velmo::test::geo {

inline std::string text(const tolv::base::java::lang::ObjectPtr& o) { return o->toString()->toUTF8(); }

using Points = std::vector<std::pair<double, double>>;

inline com::kest::map::tarnel::geo::DoublePointBufferPtr bufferOf(const Points& points) {
    com::kest::map::tarnel::geo::DoublePointBufferPtr b(new com::kest::map::tarnel::geo::DoublePointBuffer());
    for (const auto& [px, py] : points) b->addPoint(px, py);
    return b;
}

// The points 0 .. size - 1.
inline Points pointsOf(const com::kest::map::tarnel::geo::DoublePointBufferPtr& b) {
    Points points;
    for (std::int32_t i = 0; i < b->size; ++i) points.emplace_back(b->x->data[i], b->y->data[i]);
    return points;
}

}  // namespace velmo::test::geo
