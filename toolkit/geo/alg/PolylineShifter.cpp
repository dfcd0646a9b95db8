#include "toolkit/geo/alg/PolylineShifter.h"

#include <cmath>
#include <cstring>

#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/GeometryArrays.h"
#include "toolkit/geo/PointAppender.h"
#include "toolkit/geo/alg/PointPair.h"

namespace com::kest::map::tarnel::geo::alg {

namespace lang = java::lang;

namespace {

constexpr std::int32_t kDefaultArcSteps = 20;

template <class Array>
std::int32_t lengthOf(const Array& a) {
    return a.isNull() ? 0 : a->length;
}

// The unit normal of the segment a -> b, (ay - by, bx - ax) / length, and its length; a length
// that is not above 0 (equal points, or differences too small to square) marks a segment without
// direction. Both halves of the normal come from one division.
struct Segment {
    Pair n;
    double length;
};

Segment segmentOf(const double* px, const double* py, std::int32_t a, std::int32_t b) {
    const Pair d = Pair{py[a], px[b]} - Pair{py[b], px[a]};
    const double length = std::sqrt(d[1] * d[1] + d[0] * d[0]);
    return {d / length, length};
}

bool hasDirection(const Segment& s) { return s.length > 0.0; }

// The points of an outer corner in arc mode: the rotation's columns, the distance and the steps
// of a full turn.
struct Arc {
    Pair m0;
    Pair m1;
    double d;
    std::int32_t steps;

    // Out of the corner loop, whose registers it would otherwise take.
    __attribute__((noinline)) void append(PointAppender& out, Pair v, Pair np, Pair n) const {
        const Pair dd{d, d};
        // A turn has steps steps, so the arc ends after as many, whatever the rotation: room for
        // all of them and both ends is made once.
        out.reserve(steps + 2);
        std::int32_t written = 0;
        out.put(written++, v + dd * np);
        Pair r = np;
        for (std::int32_t k = 0; k < steps; ++k) {
            r = m0 * r[0] + m1 * r[1];
            const double c = r[1] * n[0] - r[0] * n[1];
            if (d > 0.0 ? c < -PolylineShifter::EPSILON : c > PolylineShifter::EPSILON) break;
            out.put(written++, v + dd * r);
        }
        out.put(written++, v + dd * n);
        out.advance(written);
    }
};

void rotationOf(std::int32_t steps, double d, double out[4]) {
    double a = 2.0 * lang::Math::PI / steps;
    if (d > 0.0) a = -a;
    const double c = lang::Math::cos(a);
    const double s = lang::Math::sin(a);
    out[0] = c;
    out[1] = -s;
    out[2] = s;
    out[3] = c;
}

}  // namespace

PolylineShifter::PolylineShifter(double d) : distance(d) { setArcSteps(kDefaultArcSteps); }

PolylineShifter::~PolylineShifter() = default;

void PolylineShifter::setDistance(double d) {
    distance = d;
    setArcSteps(kDefaultArcSteps);
}

void PolylineShifter::setArcSteps(std::int32_t n) {
    if (n < 1) n = kDefaultArcSteps;
    rotationOf(n, distance, rotation_);
    arcSteps_ = n;
}

void PolylineShifter::shift(const DoublePointBufferPtr& src, std::int32_t start, std::int32_t end,
                            const DoublePointBufferPtr& dst) {
    source = src;
    target = dst;
    // Held for the whole call: appending to src itself may replace its arrays.
    const lang::DoubleArrayPtr xs = src->x;
    const lang::DoubleArrayPtr ys = src->y;
    std::int32_t held = src->size;
    if (lengthOf(xs) < held) held = lengthOf(xs);
    if (lengthOf(ys) < held) held = lengthOf(ys);
    if (start < 0) start = 0;
    if (end > held) end = held;
    if (end - start < 2) return;
    const double* px = xs->data;
    const double* py = ys->data;
    const double d = distance;
    PointAppender out(*dst);

    // The next point after i that differs from it, or end.
    const auto nextDistinct = [&](std::int32_t i, Segment& seg) {
        for (std::int32_t j = i + 1; j < end; ++j) {
            seg = segmentOf(px, py, i, j);
            if (hasDirection(seg)) return j;
        }
        return end;
    };

    Segment prev{};
    std::int32_t i = nextDistinct(start, prev);
    if (i == end) return;
    const Pair dd{d, d};
    out.add(pairOf(px, py, start) + dd * prev.n);

    double m[4] = {rotation_[0], rotation_[1], rotation_[2], rotation_[3]};
    std::int32_t steps = arcSteps_;
    if (steps == 0) {
        steps = kDefaultArcSteps;
        rotationOf(steps, d, m);
    }
    const Arc arc{Pair{m[0], m[2]}, Pair{m[1], m[3]}, d, steps};
    // The cross product's sign as seen from the side the line moves to (only compared, so a NaN
    // keeps its sign bit to no effect).
    const double turn = d < 0.0 ? -1.0 : 1.0;
    const bool arcs = joinMode == JOIN_ARC;
    const bool bridges = joinMode == JOIN_POINTS;

    Segment next{};
    for (std::int32_t j = nextDistinct(i, next); j < end; j = nextDistinct(i, next)) {
        const Pair v = pairOf(px, py, i);
        const Pair np = prev.n;
        const Pair n = next.n;
        // The corner's scalar terms lane by lane: mixing the halves of pairs costs more than it saves.
        const double vx = v[0];
        const double vy = v[1];
        const double npx = np[0];
        const double npy = np[1];
        const double nx = n[0];
        const double ny = n[1];
        const double cross = npx * ny - npy * nx;
        const double s = cross * turn;
        const bool inner = s > EPSILON;
        const bool outer = s < -EPSILON;
        if (arcs && outer) {
            arc.append(out, v, np, n);
        } else {
            // Inner crossing, outer bridge or nothing: which one is as random as the line's turns,
            // so every candidate is written and the corner's points are counted, without a branch.
            // The bridge's two points come first; a kept crossing takes the first place instead of
            // a place behind them.
            const double c1 = npx * vx + npy * vy + d;
            const double c2 = nx * vx + ny * vy + d;
            const Pair q = Pair{c1 * ny - c2 * npy, c2 * npx - c1 * nx} / Pair{cross, cross};
            // How far the crossing lies along the next segment.
            const double t2 = (q[0] - vx) * ny - (q[1] - vy) * nx;
            const std::int32_t crossing = inner & (t2 <= next.length);
            const std::int32_t bridged = outer & bridges;
            out.reserve(3);
            out.put(0, v + dd * np);
            out.put(1, v + dd * n);
            out.put(2 - 2 * crossing, q);
            out.advance(crossing + 2 * bridged);
        }
        prev = next;
        i = j;
    }
    out.add(pairOf(px, py, i) + dd * prev.n);
}

void PolylineShifter::shiftGeometry(const DoubleGeometryPtr& g) {
    DoubleGeometry& geometry = *g;
    const std::int32_t before = readablePoints(geometry);
    if (before == 0 || distance == 0.0) return;
    // Only the points all three arrays hold take part.
    geometry.size = before;
    const std::int8_t kind = geometry.kinds->data[0];
    if (kind == DoubleGeometry::KIND_LINE || kind == DoubleGeometry::KIND_AREA || kind == DoubleGeometry::KIND_SUBAREA) {
        std::int32_t pos = 0;
        while (pos < before) {
            std::int32_t end = geometry.endOfPart(pos + 1);
            if (end > before) end = before;
            if (end - pos >= 2) {
                const std::int32_t first = geometry.size;
                shift(g, pos, end, g);
                if (geometry.size > first) {
                    // The point appends grow x and y; the kinds are written here.
                    ensureRoom(geometry, geometry.size);
                    std::int8_t* kinds = geometry.kinds->data;
                    kinds[first] = kind;
                    std::memset(kinds + first + 1, DoubleGeometry::KIND_CONTINUE,
                                static_cast<std::size_t>(geometry.size - first - 1));
                }
            }
            pos = end;
        }
    }
    geometry.remove(0, before);
}

TOLV_REGISTER_CLASS_AT_LOAD(PolylineShifter)

}  // namespace com::kest::map::tarnel::geo::alg
