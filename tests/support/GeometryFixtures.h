#pragma once
// Helpers of the geometry tests: texts as std::string, point buffers made from and read into
// lists of points, and typed geometries made from and read into lists of kinded points.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"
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

struct Typed {
    std::int32_t kind;
    double x, y;
    bool operator==(const Typed&) const = default;
};
using TypedPoints = std::vector<Typed>;

inline std::ostream& operator<<(std::ostream& out, const Typed& p) {
    return out << p.kind << " (" << p.x << ", " << p.y << ")";
}

inline com::kest::map::tarnel::geo::DoubleGeometryPtr geometryOf(const TypedPoints& points) {
    const com::kest::map::tarnel::geo::DoubleGeometryPtr g(new com::kest::map::tarnel::geo::DoubleGeometry());
    for (const Typed& p : points) g->addPoint(p.kind, p.x, p.y);
    return g;
}

// The points 0 .. size - 1 with their kinds.
inline TypedPoints typedOf(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g) {
    TypedPoints points;
    for (std::int32_t i = 0; i < g->size; ++i) points.push_back({g->kinds->data[i], g->x->data[i], g->y->data[i]});
    return points;
}

}  // namespace velmo::test::geo
