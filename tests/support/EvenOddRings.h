#pragma once
// An even-odd containment test over rings of points, written apart from the engine's crossing rule
// (half-open edges, doubles), for positions off every edge and off every vertex's row.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmo::testsupport {

struct RingPoint {
    double x = 0;
    double y = 0;
};

using Ring = std::vector<RingPoint>;  // closed implicitly: the last point joins the first

inline bool evenOddContains(const std::vector<Ring>& rings, double x, double y) {
    bool inside = false;
    for (const Ring& ring : rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const RingPoint& a = ring[i];
            const RingPoint& b = ring[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace velmo::testsupport
