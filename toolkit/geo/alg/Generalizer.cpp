#include "toolkit/geo/alg/Generalizer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "toolkit/geo/GeometryArrays.h"

namespace com::kest::map::tarnel::geo::alg {

namespace {

constexpr std::int8_t kContinue = DoubleGeometry::KIND_CONTINUE;
constexpr std::int32_t kBoxesWithoutAllocation = 10;

// The source's points, read through raw pointers taken once: nothing replaces the arrays while
// a method runs.
struct Source {
    const double* x;
    const double* y;
    const std::int8_t* kinds;
    std::int32_t n;

    // The last point of the geometry, or followed by a point that is not KIND_CONTINUE.
    bool lastOfRun(std::int32_t i) const { return i + 1 >= n || kinds[i + 1] != kContinue; }
};

// Writes the kept points at the front of the destination's arrays and remembers the last one.
struct Output {
    double* x;
    double* y;
    std::int8_t* kinds;
    std::int32_t count = 0;
    double lastX = 0.0;
    double lastY = 0.0;
    bool dropped = false;

    void emit(double px, double py, std::int8_t kind) {
        x[count] = px;
        y[count] = py;
        kinds[count] = kind;
        ++count;
        lastX = px;
        lastY = py;
        dropped = false;
    }
    void emit(const Source& s, std::int32_t i) { emit(s.x[i], s.y[i], s.kinds[i]); }
    // Writes a point at the end without counting it: the caller adds whether it stays.
    void put(double px, double py, std::int8_t kind) {
        x[count] = px;
        y[count] = py;
        kinds[count] = kind;
    }
};

// fabs gives the runtime's Math::abs for every comparison with a tolerance (only the sign of a
// zero differs) and is inlined.
bool within(double ax, double ay, double bx, double by, double tol) {
    return (std::fabs(ax - bx) <= tol) & (std::fabs(ay - by) <= tol);
}

// keep ? a : b through the bits, for the compiler turns that select into a branch, and one that
// the data decide at random costs more than the whole vertex.
double pick(bool keep, double a, double b) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(keep);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) | (std::bit_cast<std::uint64_t>(b) & ~mask));
}

// P still waits to be written when it is another point than E; two NaN coordinates are the same
// point here, or a part starting at NaN would write its first point twice, past the room.
bool differs(double a, double b) { return (a != b) & ((a == a) | (b == b)); }

bool pendingPoint(double px, double py, double ex, double ey) {
    const bool xDiffers = differs(px, ex);
    const bool yDiffers = differs(py, ey);
    return xDiffers | yDiffers;
}

bool within(const Source& s, std::int32_t a, std::int32_t b, double tol) {
    return within(s.x[a], s.y[a], s.x[b], s.y[b], tol);
}

// Grows dst when it is another geometry, then hands both sides to method, which returns the
// number of points written; that becomes dst's size.
template <class Method>
void run(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, Method method) {
    DoubleGeometry& s = *src;
    DoubleGeometry& d = *dst;
    const std::int32_t n = readablePoints(s);
    if (&d != &s) ensureRoom(d, n);
    if (n == 0) {
        d.size = 0;
        return;
    }
    const Source source{s.x->data, s.y->data, s.kinds->data, n};
    Output out{d.x->data, d.y->data, d.kinds->data};
    method(source, out);
    d.size = out.count;
}

void plainMethod(const Source& s, Output& out, double tol) {
    // Keeping or dropping a vertex is as random as the line, so no branch decides it: both
    // candidates (the dropped vertex before a long jump, then the vertex itself) are written at
    // the end of the output and counted when they stay. The writes never pass the vertex being
    // read, so this holds in place too: a place at or behind i gets back the value read there.
    for (std::int32_t i = 0; i < s.n; ++i) {
        const double px = s.x[i];
        const double py = s.y[i];
        const std::int8_t kind = s.kinds[i];
        const std::int32_t before = i > 0 ? i - 1 : 0;
        const double bx = s.x[before];
        const double by = s.y[before];
        const std::int8_t bkind = s.kinds[before];
        const bool continues = kind == kContinue;
        const bool endsRun = s.lastOfRun(i);
        const bool near = within(px, py, out.lastX, out.lastY, tol);
        const bool jumps = !within(bx, by, px, py, tol);
        const bool drop = continues & !endsRun & near;
        // The dropped vertex before a long jump stays, so the jump starts where the line was.
        const bool bridge = continues & !drop & out.dropped & jumps;
        out.put(bx, by, bkind);
        out.count += bridge;
        out.put(px, py, kind);
        out.count += !drop;
        out.lastX = pick(drop, out.lastX, px);
        out.lastY = pick(drop, out.lastY, py);
        out.dropped = drop;
    }
}

// The sides in the order they are tried: right, left, below, above.
enum class Side { None, Right, Left, Below, Above };

struct Edges {
    double left;
    double top;
    double right;
    double bottom;

    bool beyond(Side side, double px, double py) const {
        switch (side) {
            case Side::Right:
                return px > right;
            case Side::Left:
                return px < left;
            case Side::Below:
                return py > bottom;
            case Side::Above:
                return py < top;
            case Side::None:
                break;
        }
        return false;
    }
    // The first side that both points lie beyond.
    Side commonSide(double ax, double ay, double bx, double by) const {
        for (const Side side : {Side::Right, Side::Left, Side::Below, Side::Above}) {
            if (beyond(side, ax, ay) && beyond(side, bx, by)) return side;
        }
        return Side::None;
    }
    // Some edge line lies between the two points.
    bool separates(double ax, double ay, double bx, double by) const {
        return ((left <= ax) != (left <= bx)) | ((top <= ay) != (top <= by)) | ((right <= ax) != (right <= bx)) |
               ((bottom <= ay) != (bottom <= by));
    }
    bool holds(double px, double py) const { return (left <= px) & (top <= py) & (px <= right) & (py <= bottom); }
};

Edges edgesOf(const BoundingBox& b) { return Edges{b.x, b.y, b.x + b.width, b.y + b.height}; }

void boxMethod(const Source& s, Output& out, double tol, const Edges& box) {
    // C is kept when it leaves the tolerance square; the dropped vertex before a jump comes first.
    const auto test = [&](std::int32_t c) {
        if (within(s.x[c], s.y[c], out.lastX, out.lastY, tol)) {
            out.dropped = true;
            return;
        }
        if (out.dropped && !within(s, c - 1, c, tol)) out.emit(s, c - 1);
        out.emit(s.x[c], s.y[c], kContinue);
    };
    std::int32_t i = 0;
    while (i < s.n) {
        if (s.lastOfRun(i)) {
            if (out.dropped && !within(s, i - 1, i, tol)) out.emit(s, i - 1);
            out.emit(s, i);
            ++i;
            continue;
        }
        if (s.kinds[i] != kContinue) {
            out.emit(s, i);
            ++i;
            continue;
        }
        const Side side = box.commonSide(s.x[i], s.y[i], out.lastX, out.lastY);
        if (side == Side::None) {
            test(i);
            ++i;
            continue;
        }
        // The stretch beyond that side shrinks to its last vertex there.
        std::int32_t j = i + 1;
        while (j + 1 < s.n && s.kinds[j + 1] == kContinue && box.beyond(side, s.x[j], s.y[j])) ++j;
        if (!box.beyond(side, s.x[j], s.y[j])) test(j - 1);
        i = j;
    }
}

void regionMethod(const Source& s, Output& out, double tol, const Edges* boxes, std::int32_t count) {
    // E is the last emitted point, P the last significant one.
    double ex = 0.0;
    double ey = 0.0;
    double px = 0.0;
    double py = 0.0;
    const auto emitPending = [&] {
        if (pendingPoint(px, py, ex, ey)) out.emit(px, py, kContinue);
    };
    for (std::int32_t i = 0; i < s.n; ++i) {
        const double cx = s.x[i];
        const double cy = s.y[i];
        const std::int8_t kind = s.kinds[i];
        if (kind != kContinue) {
            out.emit(cx, cy, kind);
            ex = px = cx;
            ey = py = cy;
            continue;
        }
        if (s.lastOfRun(i)) {
            emitPending();
            out.emit(cx, cy, kContinue);
            continue;
        }
        // Whether a vertex is significant, crosses an edge line or lies in a box is as random as
        // the line, so no branch decides it (as in the plain method): P, then C, are written at
        // the end of the output and counted when they stay.
        const bool significant = (std::fabs(px - cx) > tol) | (std::fabs(py - cy) > tol) |
                                 (std::fabs(s.x[i + 1] - cx) > tol) | (std::fabs(s.y[i + 1] - cy) > tol);
        bool crosses = false;
        bool inside = false;
        for (std::int32_t b = 0; b < count; ++b) {
            crosses |= boxes[b].separates(cx, cy, ex, ey);
            inside |= boxes[b].holds(cx, cy);
        }
        const bool pending = significant & crosses & pendingPoint(px, py, ex, ey);
        const bool kept = significant & (crosses | inside);
        out.put(px, py, kContinue);
        out.count += pending;
        out.put(cx, cy, kContinue);
        out.count += kept;
        ex = pick(kept, cx, ex);
        ey = pick(kept, cy, ey);
        px = pick(significant, cx, px);
        py = pick(significant, cy, py);
    }
}

}  // namespace

void Generalizer::generalize(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol) {
    run(src, dst, [tol](const Source& s, Output& out) { plainMethod(s, out, tol); });
}

void Generalizer::generalize(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol,
                             const BoundingBoxPtr& box) {
    if (box.isNull()) {
        generalize(src, dst, tol);
        return;
    }
    const Edges edges = edgesOf(*box);
    run(src, dst, [tol, &edges](const Source& s, Output& out) { boxMethod(s, out, tol, edges); });
}

void Generalizer::generalize(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol,
                             const BoundingRegionPtr& region) {
    if (region.isNull()) {
        generalize(src, dst, tol);
        return;
    }
    const BoundingRegion& r = *region;
    const std::int32_t held = r.boxes.isNull() ? 0 : r.boxes->length;
    const std::int32_t count = r.count < 0 ? 0 : (r.count < held ? r.count : held);
    if (count == 1) {
        generalize(src, dst, tol, (*r.boxes)[0]);
        return;
    }
    Edges fixed[kBoxesWithoutAllocation];
    std::unique_ptr<Edges[]> more;
    Edges* edges = fixed;
    if (count > kBoxesWithoutAllocation) {
        more.reset(new Edges[static_cast<std::size_t>(count)]);
        edges = more.get();
    }
    for (std::int32_t b = 0; b < count; ++b) edges[b] = edgesOf(*(*r.boxes)[b]);
    run(src, dst, [tol, edges, count](const Source& s, Output& out) { regionMethod(s, out, tol, edges, count); });
}

TOLV_REGISTER_CLASS_AT_LOAD(Generalizer)

}  // namespace com::kest::map::tarnel::geo::alg
