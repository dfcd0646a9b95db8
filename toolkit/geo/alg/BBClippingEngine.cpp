#include "toolkit/geo/alg/BBClippingEngine.h"

#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/GeometryArrays.h"

namespace com::kest::map::tarnel::geo::alg {

namespace lang = java::lang;

namespace {

constexpr std::int8_t kPlaceholder = -1;

enum class Side { None, Left, Right, Top, Bottom };

struct Box {
    double xmin;
    double xmax;
    double ymin;
    double ymax;

    // The first side, in the order left, right, top, bottom, that the point lies strictly beyond.
    Side beyond(double x, double y) const {
        if (x < xmin) return Side::Left;
        if (x > xmax) return Side::Right;
        if (y < ymin) return Side::Top;
        if (y > ymax) return Side::Bottom;
        return Side::None;
    }
    bool beyond(Side side, double x, double y) const {
        switch (side) {
            case Side::Left:
                return x < xmin;
            case Side::Right:
                return x > xmax;
            case Side::Top:
                return y < ymin;
            case Side::Bottom:
                return y > ymax;
            case Side::None:
                break;
        }
        return false;
    }
    bool outside(double x, double y) const { return x > xmax || x < xmin || y > ymax || y < ymin; }
    bool holds(double x, double y) const { return xmin <= x && x <= xmax && ymin <= y && y <= ymax; }
};

// On the line through a and b: the y at x = edge, and the x at y = edge.
double yAt(double edge, double ax, double ay, double bx, double by) {
    return ((edge - bx) * ay + (ax - edge) * by) / (ax - bx);
}
double xAt(double edge, double ax, double ay, double bx, double by) {
    return ((edge - by) * ax + (ay - edge) * bx) / (ay - by);
}

bool sharesArrays(const DoubleGeometry& a, const DoubleGeometry& b) {
    const auto same = [](const auto& p, const auto& q) { return !p.isNull() && p == q; };
    return same(a.x, b.x) || same(a.x, b.y) || same(a.y, b.x) || same(a.y, b.y) || same(a.kinds, b.kinds);
}

// The end of the run that starts at from: the first later point that is not KIND_CONTINUE.
std::int32_t runEnd(const DoubleGeometry& g, std::int32_t from, std::int32_t n) {
    std::int32_t i = from + 1;
    while (i < n && g.kinds->data[i] == DoubleGeometry::KIND_CONTINUE) ++i;
    return i;
}

// Closes an open ring for the time of its walk: the first point is written behind the run and
// the point that stood there is written back afterwards, also when the walk throws.
class ClosingPoint {
public:
    ClosingPoint(DoubleGeometry& g, std::int32_t first, std::int32_t end) : g_(g), at_(end) {
        const double fx = g.x->data[first];
        const double fy = g.y->data[first];
        if (g.x->data[end - 1] == fx && g.y->data[end - 1] == fy) return;
        if (end < g.x->length && end < g.y->length) {
            saved_ = true;
            savedX_ = g.x->data[end];
            savedY_ = g.y->data[end];
        } else {
            ensureRoom(g, static_cast<std::int64_t>(end) + 1);
        }
        g.x->data[end] = fx;
        g.y->data[end] = fy;
        closed_ = true;
    }
    ~ClosingPoint() {
        if (!saved_) return;
        g_.x->data[at_] = savedX_;
        g_.y->data[at_] = savedY_;
    }
    ClosingPoint(const ClosingPoint&) = delete;
    ClosingPoint& operator=(const ClosingPoint&) = delete;

    std::int32_t end() const { return closed_ ? at_ + 1 : at_; }

private:
    DoubleGeometry& g_;
    std::int32_t at_;
    bool closed_ = false;
    bool saved_ = false;
    double savedX_ = 0.0;
    double savedY_ = 0.0;
};

class Walk {
public:
    Walk(const Box& box, DoubleGeometry& src, DoubleGeometry& dst) : box_(box), src_(src), dst_(dst) {}

    void line(std::int32_t start, std::int32_t end) { run(start, end, false); }

    // True when the ring left at least one point; its first point then gets kind.
    bool ring(std::int32_t start, std::int32_t end, std::int8_t kind) {
        const std::int32_t first = dst_.size;
        {
            const ClosingPoint closing(src_, start, end);
            run(start, closing.end(), true);
        }
        if (dst_.size == first) return false;
        dst_.kinds->data[first] = kind;
        return true;
    }

private:
    void add(std::int8_t kind, double x, double y) { dst_.addPoint(kind, x, y); }

    // The corner of the box whose corner region holds the point, if any.
    void cornerOf(double x, double y) {
        if ((x < box_.xmin || x > box_.xmax) && (y < box_.ymin || y > box_.ymax)) {
            add(DoubleGeometry::KIND_CONTINUE, x < box_.xmin ? box_.xmin : box_.xmax,
                y < box_.ymin ? box_.ymin : box_.ymax);
        }
    }

    // P becomes the crossing of the segment a b with the line of side; a ring first takes the
    // corner on that side when the crossing lies beyond the box's extent along it.
    void cross(Side side, double ax, double ay, double bx, double by, double& px, double& py, bool ring) {
        if (side == Side::Left || side == Side::Right) {
            const double edge = side == Side::Left ? box_.xmin : box_.xmax;
            const double y = yAt(edge, ax, ay, bx, by);
            if (ring && (y < box_.ymin || y > box_.ymax)) {
                add(DoubleGeometry::KIND_CONTINUE, edge, y < box_.ymin ? box_.ymin : box_.ymax);
            }
            px = edge;
            py = y;
        } else {
            const double edge = side == Side::Top ? box_.ymin : box_.ymax;
            const double x = xAt(edge, ax, ay, bx, by);
            if (ring && (x < box_.xmin || x > box_.xmax)) {
                add(DoubleGeometry::KIND_CONTINUE, x < box_.xmin ? box_.xmin : box_.xmax, edge);
            }
            px = x;
            py = edge;
        }
    }

    // The segment from the inside point l to the outside point o, cut back to the box edge.
    void cutBack(double lx, double ly, double& ox, double& oy) const {
        if (ox < box_.xmin) {
            oy = yAt(box_.xmin, lx, ly, ox, oy);
            ox = box_.xmin;
        }
        if (ox > box_.xmax) {
            oy = yAt(box_.xmax, lx, ly, ox, oy);
            ox = box_.xmax;
        }
        if (oy < box_.ymin) {
            ox = xAt(box_.ymin, lx, ly, ox, oy);
            oy = box_.ymin;
        }
        if (oy > box_.ymax) {
            ox = xAt(box_.ymax, lx, ly, ox, oy);
            oy = box_.ymax;
        }
    }

    void clamp(double& px, double& py) const {
        if (px < box_.xmin) px = box_.xmin;
        if (px > box_.xmax) px = box_.xmax;
        if (py < box_.ymin) py = box_.ymin;
        if (py > box_.ymax) py = box_.ymax;
    }

    // The walk along the points start .. end - 1. A line starts a piece (KIND_LINE) at every
    // entry; a ring writes everything as KIND_CONTINUE and adds the box corners it passes.
    void run(std::int32_t start, std::int32_t end, bool ring) {
        // Taken after the ring was closed, which may have replaced the arrays.
        const double* xs = src_.x->data;
        const double* ys = src_.y->data;
        double px = xs[start];
        double py = ys[start];
        std::int32_t j = start + 1;
        if (ring) cornerOf(px, py);
        std::int32_t crossings = 0;
        std::int32_t crossingSegment = j;
        for (;;) {
            const Side side = box_.beyond(px, py);
            if (side != Side::None) {
                if (j == end) return;
                while (j < end && box_.beyond(side, xs[j], ys[j])) ++j;
                if (j == end) return;
                if (crossingSegment != j) {
                    crossingSegment = j;
                    crossings = 0;
                }
                // A segment needs at most two crossings; a third is rounding at a box corner,
                // which P then lies within rounding of. Without this the walk could swing
                // between the two sides of that corner for ever.
                if (++crossings <= 2) {
                    cross(side, xs[j - 1], ys[j - 1], xs[j], ys[j], px, py, ring);
                    continue;
                }
                clamp(px, py);
            }
            add(ring ? DoubleGeometry::KIND_CONTINUE : DoubleGeometry::KIND_LINE, px, py);
            double lx = px;
            double ly = py;
            while (j < end && !box_.outside(xs[j], ys[j])) {
                lx = xs[j];
                ly = ys[j];
                add(DoubleGeometry::KIND_CONTINUE, lx, ly);
                ++j;
            }
            if (j == end) return;
            double ox = xs[j];
            double oy = ys[j];
            cutBack(lx, ly, ox, oy);
            add(DoubleGeometry::KIND_CONTINUE, ox, oy);
            px = xs[j];
            py = ys[j];
            if (ring) cornerOf(px, py);
            ++j;
        }
    }

    const Box box_;
    DoubleGeometry& src_;
    DoubleGeometry& dst_;
};

}  // namespace

BBClippingEngine::~BBClippingEngine() = default;

void BBClippingEngine::setClip(double x, double y, double width, double height) {
    const lang::MonitorGuard guard(this);
    xmin = x;
    ymin = y;
    xmax = x + width;
    ymax = y + height;
}

void BBClippingEngine::setClip(const BoundingBoxPtr& box) {
    const lang::MonitorGuard guard(this);
    const BoundingBox& b = *box;
    setClip(b.x, b.y, b.width, b.height);
}

void BBClippingEngine::clip(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) { clip(src, dst, false); }

void BBClippingEngine::clip(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, bool markEmptyParts) {
    DoubleGeometry& s = *src;
    DoubleGeometry& d = *dst;
    // Writing into what is being read would corrupt both.
    if (&s == &d || sharesArrays(s, d)) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(lang::String::fromUTF8("source and destination must differ")));
    }
    const std::int32_t n = readablePoints(s);
    ensureRoom(d, 2 * static_cast<std::int64_t>(n));
    d.size = 0;
    source = src;
    index = 0;
    const Box box{xmin, xmax, ymin, ymax};
    Walk walk(box, s, d);
    while (index < n) {
        const std::int32_t before = d.size;
        switch (s.kinds->data[index]) {
            case DoubleGeometry::KIND_POINT: {
                const double x = s.x->data[index];
                const double y = s.y->data[index];
                ++index;
                if (box.holds(x, y)) d.addPoint(DoubleGeometry::KIND_POINT, x, y);
                break;
            }
            case DoubleGeometry::KIND_LINE: {
                const std::int32_t end = runEnd(s, index, n);
                walk.line(index, end);
                index = end;
                break;
            }
            case DoubleGeometry::KIND_AREA: {
                std::int32_t end = runEnd(s, index, n);
                bool outerLeft = walk.ring(index, end, DoubleGeometry::KIND_AREA);
                index = end;
                // A hole whose outer ring left nothing starts a new area, and later rings join it.
                while (index < n && s.kinds->data[index] == DoubleGeometry::KIND_SUBAREA) {
                    end = runEnd(s, index, n);
                    if (outerLeft) {
                        walk.ring(index, end, DoubleGeometry::KIND_SUBAREA);
                    } else {
                        outerLeft = walk.ring(index, end, DoubleGeometry::KIND_AREA);
                    }
                    index = end;
                }
                break;
            }
            default:
                ++index;
                break;
        }
        if (markEmptyParts && d.size == before) d.addPoint(kPlaceholder, 0.0, 0.0);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(BBClippingEngine)

}  // namespace com::kest::map::tarnel::geo::alg
