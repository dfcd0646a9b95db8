#include "toolkit/geo/alg/Generalizer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "toolkit/geo/GeometryArrays.h"
#include "toolkit/geo/alg/PointPair.h"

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

// The index of the last vertex of the run that starts at first. Runs are long: their kinds are
// compared eight at a time.
std::int32_t runEnd(const Source& s, std::int32_t first) {
    constexpr std::uint64_t kContinues = 0x0505050505050505ull;
    static_assert(kContinue == 5);
    std::int32_t next = first + 1;
    for (; next + 8 <= s.n; next += 8) {
        std::uint64_t kinds;
        std::memcpy(&kinds, s.kinds + next, sizeof kinds);
        if (kinds != kContinues) break;
    }
    while (next < s.n && s.kinds[next] == kContinue) ++next;
    return next - 1;
}

Pair pairAt(const Source& s, std::int32_t i) { return pairOf(s.x, s.y, i); }

// All bits set in both halves when a lies within tol of b along both axes.
PairMask withinMask(Pair a, Pair b, Pair tol) {
    const PairMask near = magnitude(a - b) <= tol;
    return near & swapped(near);
}

// The vertices first .. last of a run, last being the last of it. Whether a vertex goes depends
// on the vertex kept before it, a chain through the whole run; taking two vertices at a time, the
// second one's test is made against both candidates at once (the kept vertex, should the first
// go, and the first), which halves the chain. Keeping or dropping is as random as the line, so no
// branch decides it: each vertex is written at the end of the output and counted when it stays.
// A dropped vertex thus still stands at the end when the next one stays, and counting it there
// keeps it before a long jump. The writes never pass the vertex being read, so this holds in
// place too; the kinds of the run's output, all 5, follow at its end.
void plainRun(const Source& s, Output& out, double tol, std::int32_t first, std::int32_t last) {
    const Pair t{tol, tol};
    const std::int32_t written = out.count;
    std::int32_t count = written;
    Pair kept{out.lastX, out.lastY};
    // The vertex before the one being read; the point before a run is never a dropped vertex.
    Pair before = pairAt(s, first);
    bool dropped = false;
    double* const x = out.x;
    double* const y = out.y;
    std::int32_t i = first;
    for (; i + 1 < last; i += 2) {
        const Pair p0 = pairAt(s, i);
        const Pair p1 = pairAt(s, i + 1);
        const PairMask near0 = withinMask(p0, kept, t);
        const PairMask near1 = withinMask(p1, kept, t);
        const PairMask step0 = withinMask(p0, before, t);
        const PairMask step1 = withinMask(p1, p0, t);
        const PairMask gone1 = (near0 & near1) | (~near0 & step1);
        kept = choose(gone1, choose(near0, kept, p0), p1);
        const bool drop0 = near0[0] != 0;
        const bool drop1 = gone1[0] != 0;
        count += !drop0 & dropped & (step0[0] == 0);
        x[count] = p0[0];
        y[count] = p0[1];
        count += !drop0;
        count += !drop1 & drop0 & (step1[0] == 0);
        x[count] = p1[0];
        y[count] = p1[1];
        count += !drop1;
        dropped = drop1;
        before = p1;
    }
    for (; i < last; ++i) {
        const Pair p = pairAt(s, i);
        const PairMask near = withinMask(p, kept, t);
        const bool drop = near[0] != 0;
        count += !drop & dropped & (withinMask(p, before, t)[0] == 0);
        x[count] = p[0];
        y[count] = p[1];
        count += !drop;
        kept = choose(near, kept, p);
        dropped = drop;
        before = p;
    }
    const Pair end = pairAt(s, last);
    count += dropped & (withinMask(end, before, t)[0] == 0);
    x[count] = end[0];
    y[count] = end[1];
    ++count;
    std::memset(out.kinds + written, kContinue, static_cast<std::size_t>(count - written));
    out.count = count;
    out.lastX = end[0];
    out.lastY = end[1];
    out.dropped = false;
}

void plainMethod(const Source& s, Output& out, double tol) {
    std::int32_t i = 0;
    while (i < s.n) {
        if (s.kinds[i] != kContinue) {
            out.emit(s, i);
            ++i;
            continue;
        }
        const std::int32_t last = runEnd(s, i);
        plainRun(s, out, tol, i, last);
        i = last + 1;
    }
}

// The sides as bits, lowest first in the order they are tried: right, left, below, above.
constexpr std::uint32_t kRight = 1;
constexpr std::uint32_t kLeft = 2;
constexpr std::uint32_t kBelow = 4;
constexpr std::uint32_t kAbove = 8;

struct Edges {
    double left;
    double top;
    double right;
    double bottom;

    // The sides that the point lies beyond (strictly).
    std::uint32_t beyond(double px, double py) const {
        return static_cast<std::uint32_t>(px > right) * kRight | static_cast<std::uint32_t>(px < left) * kLeft |
               static_cast<std::uint32_t>(py > bottom) * kBelow | static_cast<std::uint32_t>(py < top) * kAbove;
    }
};

Edges edgesOf(const BoundingBox& b) { return Edges{b.x, b.y, b.x + b.width, b.y + b.height}; }

// From j on, the first vertex before last that does not lie beyond the side; last when all do.
std::int32_t pastStretch(const Source& s, const Edges& box, std::uint32_t side, std::int32_t j, std::int32_t last) {
    // One loop per side: the stretch is long where a line runs outside.
    if (side == kRight) {
        while (j < last && s.x[j] > box.right) ++j;
    } else if (side == kLeft) {
        while (j < last && s.x[j] < box.left) ++j;
    } else if (side == kBelow) {
        while (j < last && s.y[j] > box.bottom) ++j;
    } else {
        while (j < last && s.y[j] < box.top) ++j;
    }
    return j;
}

// The vertices first .. last of a run, last being the last of it.
void boxRun(const Source& s, Output& out, double tol, const Edges& box, std::int32_t first, std::int32_t last) {
    std::uint32_t lastBeyond = box.beyond(out.lastX, out.lastY);
    // C is kept when it leaves the tolerance square, after the point before it when a vertex was
    // dropped and that point lies beyond the tolerance. Whether C stays is as random as the line,
    // so both candidates are written at the end and counted when they stay (the writes never pass
    // C, and nothing before C is read again).
    const auto test = [&](std::int32_t c, std::uint32_t cBeyond) __attribute__((always_inline)) {
        const double cx = s.x[c];
        const double cy = s.y[c];
        // The flag is clear at the run's first vertex, which may be the geometry's first.
        const std::int32_t b = c > first ? c - 1 : c;
        const bool near = within(cx, cy, out.lastX, out.lastY, tol);
        const bool bridge = !near & out.dropped & !within(s, b, c, tol);
        out.put(s.x[b], s.y[b], kContinue);
        out.count += bridge;
        out.put(cx, cy, kContinue);
        out.count += !near;
        out.lastX = pick(near, out.lastX, cx);
        out.lastY = pick(near, out.lastY, cy);
        lastBeyond = near ? lastBeyond : cBeyond;
        out.dropped = near;
    };
    std::int32_t i = first;
    while (i < last) {
        const std::uint32_t cBeyond = box.beyond(s.x[i], s.y[i]);
        const std::uint32_t common = cBeyond & lastBeyond;
        if (common == 0) {
            test(i, cBeyond);
            ++i;
            continue;
        }
        // The stretch beyond the first common side shrinks to its last vertex there; one that
        // runs to the run's end leaves only the end.
        const std::uint32_t side = common & (0u - common);
        const std::int32_t j = pastStretch(s, box, side, i + 1, last);
        if ((box.beyond(s.x[j], s.y[j]) & side) == 0) test(j - 1, box.beyond(s.x[j - 1], s.y[j - 1]));
        i = j;
    }
    if (out.dropped && !within(s, last - 1, last, tol)) out.emit(s, last - 1);
    out.emit(s, last);
}

void boxMethod(const Source& s, Output& out, double tol, const Edges& box) {
    std::int32_t i = 0;
    while (i < s.n) {
        // A point of another kind follows an emitted one, so the flag is clear: it only stays.
        if (s.kinds[i] != kContinue) {
            out.emit(s, i);
            ++i;
            continue;
        }
        const std::int32_t last = runEnd(s, i);
        boxRun(s, out, tol, box, i, last);
        i = last + 1;
    }
}

// A box of a region as its low edges (left, top) and high edges (right, bottom), each pair in
// the order of a point's coordinates.
struct RegionBox {
    Pair low;
    Pair high;
};

RegionBox regionBoxOf(const BoundingBox& b) {
    const Edges e = edgesOf(b);
    return RegionBox{Pair{e.left, e.top}, Pair{e.right, e.bottom}};
}

// Where a point lies against the boxes of a region: how many x edges (lefts and rights) lie at
// or below its x and how many y edges at or below its y, negated, and whether a box holds it.
// Some edge line lies between two points exactly when their counts differ: the edges at or
// below one of two points are those at or below the other and those between them. A NaN
// coordinate has no edge at or below it, as it lies on the low side of every edge line.
struct Placement {
    PairMask below;
    bool inside;
};

Placement place(const RegionBox* boxes, std::int32_t count, Pair c) {
    PairMask below{0, 0};
    PairMask inside{0, 0};
    for (std::int32_t b = 0; b < count; ++b) {
        const PairMask fromLow = boxes[b].low <= c;
        below += fromLow;
        below += boxes[b].high <= c;
        const PairMask holds = fromLow & (c <= boxes[b].high);
        inside |= holds & swapped(holds);
    }
    return Placement{below, inside[0] != 0};
}

// All bits set in both halves when a lies beyond tol of b along some axis (a NaN is never beyond).
PairMask beyondMask(Pair a, Pair b, Pair tol) {
    const PairMask far = magnitude(a - b) > tol;
    return far | swapped(far);
}

// Whether a is another point than b, so that P still waits to be written when it is not E: two
// NaN coordinates are the same here, or a part starting at NaN would write its first point
// twice, past the room.
bool differs(Pair a, Pair b) {
    const PairMask d = (a != b) & ((a == a) | (b == b));
    return (d[0] | d[1]) != 0;
}

// The region method's state: E, the last emitted point, with its placement, and P, the last
// significant one.
struct RegionState {
    Pair e;
    PairMask eBelow;
    Pair p;
};

// The vertices first .. last of a run, last being the last of it. Whether a vertex is
// significant, crosses an edge line or lies in a box is as random as the line, so no branch
// decides it (as in the plain method): P, then C, are written at the end of the output and
// counted when they stay; the kinds of the run's output, all 5, follow at its end.
void regionRun(const Source& s, Output& out, double tol, const RegionBox* boxes, std::int32_t count, RegionState& st,
               std::int32_t first, std::int32_t last) {
    const Pair t{tol, tol};
    const std::int32_t written = out.count;
    std::int32_t n = written;
    double* const x = out.x;
    double* const y = out.y;
    Pair e = st.e;
    PairMask eBelow = st.eBelow;
    Pair p = st.p;
    for (std::int32_t i = first; i < last; ++i) {
        const Pair c = pairAt(s, i);
        const PairMask significant = beyondMask(p, c, t) | beyondMask(pairAt(s, i + 1), c, t);
        const Placement at = place(boxes, count, c);
        const PairMask moved = at.below ^ eBelow;
        const bool crosses = (moved[0] | moved[1]) != 0;
        const bool sig = significant[0] != 0;
        // Crossings are rare: only they ask whether P waits.
        const bool pending = crosses && sig && differs(p, e);
        const bool kept = sig & (crosses | at.inside);
        x[n] = p[0];
        y[n] = p[1];
        n += pending;
        x[n] = c[0];
        y[n] = c[1];
        n += kept;
        const PairMask keep = PairMask{0, 0} - static_cast<std::int64_t>(kept);
        e = choose(keep, c, e);
        eBelow = (at.below & keep) | (eBelow & ~keep);
        p = choose(significant, c, p);
    }
    const Pair end = pairAt(s, last);
    if (differs(p, e)) {
        x[n] = p[0];
        y[n] = p[1];
        ++n;
    }
    x[n] = end[0];
    y[n] = end[1];
    ++n;
    std::memset(out.kinds + written, kContinue, static_cast<std::size_t>(n - written));
    out.count = n;
    st.e = e;
    st.eBelow = eBelow;
    st.p = p;
}

void regionMethod(const Source& s, Output& out, double tol, const RegionBox* boxes, std::int32_t count) {
    const Pair origin{0.0, 0.0};
    RegionState st{origin, place(boxes, count, origin).below, origin};
    std::int32_t i = 0;
    while (i < s.n) {
        if (s.kinds[i] != kContinue) {
            out.emit(s, i);
            st.e = st.p = pairAt(s, i);
            st.eBelow = place(boxes, count, st.e).below;
            ++i;
            continue;
        }
        const std::int32_t last = runEnd(s, i);
        regionRun(s, out, tol, boxes, count, st, i, last);
        i = last + 1;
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
    RegionBox fixed[kBoxesWithoutAllocation];
    std::unique_ptr<RegionBox[]> more;
    RegionBox* boxes = fixed;
    if (count > kBoxesWithoutAllocation) {
        more.reset(new RegionBox[static_cast<std::size_t>(count)]);
        boxes = more.get();
    }
    for (std::int32_t b = 0; b < count; ++b) boxes[b] = regionBoxOf(*(*r.boxes)[b]);
    run(src, dst, [tol, boxes, count](const Source& s, Output& out) { regionMethod(s, out, tol, boxes, count); });
}

TOLV_REGISTER_CLASS_AT_LOAD(Generalizer)

}  // namespace com::kest::map::tarnel::geo::alg
