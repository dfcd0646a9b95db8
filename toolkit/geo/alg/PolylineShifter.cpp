#include "toolkit/geo/alg/PolylineShifter.h"

#include <cmath>

#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/GeometryArrays.h"
#include "toolkit/geo/PointAppender.h"

namespace com::kest::map::tarnel::geo::alg {

namespace lang = java::lang;

namespace {

constexpr std::int32_t kDefaultArcSteps = 20;

template <class Array>
std::int32_t lengthOf(const Array& a) {
    return a.isNull() ? 0 : a->length;
}

struct Vec {
    double x;
    double y;
};

// The unit normal of the segment a -> b and its length; a length that is not above 0 (equal
// points, or differences too small to square) marks a segment without direction.
struct Segment {
    Vec n;
    double length;
};

Segment segmentOf(double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = ay - by;
    const double length = std::sqrt(dx * dx + dy * dy);
    return {{dy / length, dx / length}, length};
}

bool hasDirection(const Segment& s) { return s.length > 0.0; }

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
            seg = segmentOf(px[i], py[i], px[j], py[j]);
            if (hasDirection(seg)) return j;
        }
        return end;
    };

    Segment prev{};
    std::int32_t i = nextDistinct(start, prev);
    if (i == end) return;
    out.add(px[start] + d * prev.n.x, py[start] + d * prev.n.y);

    double m[4] = {rotation_[0], rotation_[1], rotation_[2], rotation_[3]};
    std::int32_t steps = arcSteps_;
    if (steps == 0) {
        steps = kDefaultArcSteps;
        rotationOf(steps, d, m);
    }
    const bool arcs = joinMode == JOIN_ARC;
    const bool bridges = joinMode == JOIN_POINTS;

    Segment next{};
    for (std::int32_t j = nextDistinct(i, next); j < end; j = nextDistinct(i, next)) {
        const double vx = px[i];
        const double vy = py[i];
        const Vec np = prev.n;
        const Vec n = next.n;
        const double cross = np.x * n.y - np.y * n.x;
        const double s = d < 0.0 ? -cross : cross;
        const bool inner = s > EPSILON;
        const bool outer = s < -EPSILON;
        if (arcs && outer) {
            out.add(vx + d * np.x, vy + d * np.y);
            Vec r = np;
            // A turn has steps steps, so the arc ends after as many, whatever the rotation.
            for (std::int32_t k = 0; k < steps; ++k) {
                r = {m[0] * r.x + m[1] * r.y, m[2] * r.x + m[3] * r.y};
                const double c = r.y * n.x - r.x * n.y;
                if (d > 0.0 ? c < -EPSILON : c > EPSILON) break;
                out.add(vx + d * r.x, vy + d * r.y);
            }
            out.add(vx + d * n.x, vy + d * n.y);
        } else {
            // Inner crossing, outer bridge or nothing: which one is as random as the line's turns,
            // so every candidate is written and the corner's points are counted, without a branch.
            // The bridge's two points come first; a kept crossing takes the first place instead of
            // a place behind them.
            const double c1 = np.x * vx + np.y * vy + d;
            const double c2 = n.x * vx + n.y * vy + d;
            const double qx = (c1 * n.y - c2 * np.y) / cross;
            const double qy = (c2 * np.x - c1 * n.x) / cross;
            // How far the crossing lies along the next segment.
            const double t2 = (qx - vx) * n.y - (qy - vy) * n.x;
            const std::int32_t crossing = inner & (t2 <= next.length);
            const std::int32_t bridged = outer & bridges;
            out.reserve(3);
            out.put(0, vx + d * np.x, vy + d * np.y);
            out.put(1, vx + d * n.x, vy + d * n.y);
            out.put(2 - 2 * crossing, qx, qy);
            out.advance(crossing + 2 * bridged);
        }
        prev = next;
        i = j;
    }
    out.add(px[i] + d * prev.n.x, py[i] + d * prev.n.y);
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
                    for (std::int32_t k = first + 1; k < geometry.size; ++k) kinds[k] = DoubleGeometry::KIND_CONTINUE;
                }
            }
            pos = end;
        }
    }
    geometry.remove(0, before);
}

TOLV_REGISTER_CLASS_AT_LOAD(PolylineShifter)

}  // namespace com::kest::map::tarnel::geo::alg
