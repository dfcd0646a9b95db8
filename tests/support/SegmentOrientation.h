#pragma once
// An exact crossing test of two segments by integer orientations, as a reference for the
// engine's crossing rule on points in general position.
#include <cstdint>

#include "engine/access/Position.h"

namespace velmo::testsupport {

// Twice the signed area of p, q, r: positive when r lies left of p->q.
inline std::int64_t orientation(const com::kest::quor::access::Position& p,
                                const com::kest::quor::access::Position& q,
                                const com::kest::quor::access::Position& r) {
    const auto x = [](std::uint32_t v) { return static_cast<std::int64_t>(v); };
    return (x(q.x) - x(p.x)) * (x(r.y) - x(p.y)) - (x(q.y) - x(p.y)) * (x(r.x) - x(p.x));
}

// Proper crossing: each segment's ends lie strictly on both sides of the other's line.
// Exact for coordinates below 2^30.
inline bool segmentsCrossExactly(const com::kest::quor::access::Position& a,
                                 const com::kest::quor::access::Position& b,
                                 const com::kest::quor::access::Position& c,
                                 const com::kest::quor::access::Position& d) {
    const auto opposite = [](std::int64_t u, std::int64_t v) { return (u > 0 && v < 0) || (u < 0 && v > 0); };
    return opposite(orientation(a, b, c), orientation(a, b, d)) &&
           opposite(orientation(c, d, a), orientation(c, d, b));
}

}  // namespace velmo::testsupport
