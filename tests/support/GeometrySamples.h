#pragma once
// Seeded sample geometries for the geometry algorithm tests and benchmarks: star-shaped rings
// (optionally with a star-shaped hole around the same centre) and polylines, all in general
// position against a given box: no vertex lies on one of the box's four edge lines. The generator
// is a plain splitmix64, so a seed gives the same samples on every machine.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "support/GeometryFixtures.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace velmo::test::geo {

class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [lo, hi).
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
    }
    // In [lo, hi].
    std::int32_t between(std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t state_;
};

struct SampleBox {
    double x;
    double y;
    double width;
    double height;

    // Farther than 1e-6 from all four edge lines.
    bool clearOfEdges(double px, double py) const {
        const double gap = 1e-6;
        return std::fabs(px - x) > gap && std::fabs(px - (x + width)) > gap && std::fabs(py - y) > gap &&
               std::fabs(py - (y + height)) > gap;
    }
};

// A star-shaped area: its outer ring and, when hole is not empty, a hole ring around the same
// centre, both in increasing angle (not closed).
struct StarArea {
    Points outer;
    Points hole;
};

// count vertices at increasing angles around (cx, cy) with radii in [rmin, rmax), each angle
// within 0.8 of its share of the turn, each vertex clear of the box's edge lines.
inline Points starRing(SampleRandom& random, const SampleBox& box, double cx, double cy, double rmin, double rmax,
                       std::int32_t count) {
    Points ring;
    for (std::int32_t k = 0; k < count; ++k) {
        const double angle = (k + random.uniform(0.0, 0.8)) * (2.0 * std::numbers::pi / count);
        for (;;) {
            const double r = random.uniform(rmin, rmax);
            const double px = cx + r * std::cos(angle);
            const double py = cy + r * std::sin(angle);
            if (box.clearOfEdges(px, py)) {
                ring.emplace_back(px, py);
                break;
            }
        }
    }
    return ring;
}

// A star-shaped area of 8 to 40 vertices (holes 6 to 20) whose centre lies in the box grown by
// half its size on every side and whose radius is up to 1.2 times the box's width, so that most
// areas cross the box. The hole's radii stay below 0.7 of the outer ring's smallest, which keeps
// it inside: with angles at most 1.8 shares apart the outer ring holds the circle of 0.76 times
// its smallest radius.
inline StarArea starArea(SampleRandom& random, const SampleBox& box, bool withHole) {
    const double cx = random.uniform(box.x - box.width * 0.5, box.x + box.width * 1.5);
    const double cy = random.uniform(box.y - box.height * 0.5, box.y + box.height * 1.5);
    const double rmax = random.uniform(0.2, 1.2) * box.width;
    const double rmin = rmax * random.uniform(0.3, 0.7);
    StarArea area;
    area.outer = starRing(random, box, cx, cy, rmin, rmax, random.between(8, 40));
    if (withHole) {
        const double hmax = rmin * random.uniform(0.3, 0.7);
        area.hole = starRing(random, box, cx, cy, hmax * 0.4, hmax, random.between(6, 20));
    }
    return area;
}

// count vertices spread over the box grown by half its size on every side.
inline Points polyline(SampleRandom& random, const SampleBox& box, std::int32_t count) {
    Points line;
    while (static_cast<std::int32_t>(line.size()) < count) {
        const double px = random.uniform(box.x - box.width * 0.5, box.x + box.width * 1.5);
        const double py = random.uniform(box.y - box.height * 0.5, box.y + box.height * 1.5);
        if (box.clearOfEdges(px, py)) line.emplace_back(px, py);
    }
    return line;
}

// Appends a part: the first point of kind start, the others KIND_CONTINUE.
inline void appendPart(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, std::int32_t start,
                       const Points& points) {
    std::int32_t kind = start;
    for (const auto& [px, py] : points) {
        g->addPoint(kind, px, py);
        kind = com::kest::map::tarnel::geo::DoubleGeometry::KIND_CONTINUE;
    }
}

inline void appendArea(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, const StarArea& area) {
    appendPart(g, com::kest::map::tarnel::geo::DoubleGeometry::KIND_AREA, area.outer);
    if (!area.hole.empty()) appendPart(g, com::kest::map::tarnel::geo::DoubleGeometry::KIND_SUBAREA, area.hole);
}

}  // namespace velmo::test::geo
