#include "toolkit/geo/GeometryUtils.h"

#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/GeometryArrays.h"
#include "toolkit/geo/MathUtils.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using lang::Math;

void GeometryUtils::initializeStatics() {
    const lang::DoubleArrayPtr t(new lang::DoubleArray(513));
    for (std::int32_t i = 0; i <= 512; ++i) t->data[i] = MathUtils::acos(static_cast<double>(i - 256) * (1.0 / 256.0));
    arcCosines() = t;
}

const lang::DoubleArrayPtr& GeometryUtils::table() { return arcCosines(); }

double GeometryUtils::getMetresPerDegree() { return metresPerDegree(); }

double GeometryUtils::toRadians(double deg) { return (Math::PI * deg) * (1.0 / 180.0); }

double GeometryUtils::toDegrees(double rad) { return (rad / Math::PI) * 180.0; }

double GeometryUtils::angle(double x, double y) {
    const double r = Math::sqrt(x * x + y * y);
    if (r == 0.0) return 0.0;
    if (y >= 0.0) return MathUtils::acos(x / r);
    return twoPi() - MathUtils::acos(x / r);
}

double GeometryUtils::normalizeAngle(double a) { return a - Math::floor(a / twoPi()) * twoPi(); }

double GeometryUtils::centralAngle(double lon1, double lat1, double lon2, double lat2) {
    const double sinLat = Math::sin((lat2 - lat1) * 0.5);
    const double sinLon = Math::sin((lon2 - lon1) * 0.5);
    const double a = sinLat * sinLat + Math::cos(lat1) * Math::cos(lat2) * (sinLon * sinLon);
    return 2.0 * MathUtils::atan2(Math::sqrt(a), Math::sqrt(1.0 - a));
}

double GeometryUtils::centralAngleDegrees(double lon1, double lat1, double lon2, double lat2) {
    return centralAngle(toRadians(lon1), toRadians(lat1), toRadians(lon2), toRadians(lat2));
}

double GeometryUtils::distance(double lon1, double lat1, double lon2, double lat2) {
    return kEarthRadius * centralAngleDegrees(lon1, lat1, lon2, lat2);
}

double GeometryUtils::destination(double lon, double lat, double bearing, double delta, const DoublePointPtr& out) {
    const double lat2 =
        MathUtils::asin(Math::cos(bearing) * Math::sin(delta) * Math::cos(lat) + Math::cos(delta) * Math::sin(lat));
    const double lon2 = MathUtils::atan2(Math::cos(lat) * Math::sin(delta) * Math::sin(bearing),
                                         Math::cos(delta) - Math::sin(lat2) * Math::sin(lat)) +
                        lon;
    DoublePoint& p = *out;
    p.x = lon2;
    p.y = lat2;
    return lon2;
}

double GeometryUtils::destinationDegrees(double lon, double lat, double bearing, double delta,
                                         const DoublePointPtr& out) {
    destination(toRadians(lon), toRadians(lat), toRadians(bearing), delta, out);
    out->x = toDegrees(out->x);
    out->y = toDegrees(out->y);
    return out->x;
}

double GeometryUtils::euclideanDistance(double x1, double y1, double x2, double y2) {
    return Math::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
}

double GeometryUtils::distanceToSegment(double ax, double ay, double bx, double by, double px, double py) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len = Math::sqrt(dy * dy + dx * dx);
    const double t = (dy * (py - ay) + dx * (px - ax)) / (len * len);
    if (t >= 0.0 && t <= 1.0) return Math::abs(dy * (px - ax) - dx * (py - ay)) / len;
    const double toA = euclideanDistance(ax, ay, px, py);
    const double toB = euclideanDistance(bx, by, px, py);
    return toA < toB ? toA : toB;
}

namespace {

// The points both arrays hold.
std::int32_t pointsHeld(const DoublePointBuffer& b) {
    const std::int32_t xs = b.x.isNull() ? 0 : b.x->length;
    const std::int32_t ys = b.y.isNull() ? 0 : b.y->length;
    return xs < ys ? xs : ys;
}

}  // namespace

double GeometryUtils::polylineLength(const DoublePointBufferPtr& b, std::int32_t from, std::int32_t end) {
    const DoublePointBuffer& buffer = *b;
    const std::int32_t held = pointsHeld(buffer);
    const std::int32_t n = end < held ? end : held;
    double length = 0.0;
    for (std::int32_t i = from < 0 ? 0 : from; i + 1 < n; ++i) {
        length += euclideanDistance(buffer.x->data[i], buffer.y->data[i], buffer.x->data[i + 1], buffer.y->data[i + 1]);
    }
    return length;
}

std::int32_t GeometryUtils::pointAtDistance(const DoublePointBufferPtr& b, std::int32_t from, std::int32_t count,
                                            double dist, const DoublePointPtr& out, const DoublePointPtr& direction) {
    const DoublePointBuffer& buffer = *b;
    DoublePoint& o = *out;
    const std::int32_t held = pointsHeld(buffer);
    if (count > held) count = held;
    if (from < 0) from = 0;
    if (count < 1) return count - 1;
    const double* xs = buffer.x->data;
    const double* ys = buffer.y->data;
    double acc = 0.0;
    double lastLength = 0.0;
    for (std::int32_t i = from; i + 1 < count; ++i) {
        const double dx = xs[i + 1] - xs[i];
        const double dy = ys[i + 1] - ys[i];
        const double len = euclideanDistance(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        if (acc + len >= dist) {
            if (len == 0.0) {
                // No direction and no interpolation on a segment of length 0.
                o.x = xs[i];
                o.y = ys[i];
                return i;
            }
            const double t = (dist - acc) * (1.0 / len);
            o.x = (1.0 - t) * xs[i] + t * xs[i + 1];
            o.y = (1.0 - t) * ys[i] + t * ys[i + 1];
            if (!direction.isNull()) {
                direction->x = dx / len;
                direction->y = dy / len;
            }
            return i;
        }
        acc += len;
        lastLength = len;
    }
    const std::int32_t last = count - 1;
    o.x = xs[last];
    o.y = ys[last];
    if (!direction.isNull() && lastLength > 0.0) {
        direction->x = (xs[last] - xs[last - 1]) / lastLength;
        direction->y = (ys[last] - ys[last - 1]) / lastLength;
    }
    return last;
}

std::int32_t GeometryUtils::intersectCircle(const DoublePointPtr& centre, double radius, const DoublePointPtr& a,
                                            const DoublePointPtr& b) {
    const DoublePoint& c = *centre;
    DoublePoint& p = *a;
    DoublePoint& q = *b;
    // P(t) = a + t (b - a); the roots of |P(t) - centre|^2 = radius^2 inside [0, 1].
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double fx = p.x - c.x;
    const double fy = p.y - c.y;
    const double qa = dx * dx + dy * dy;
    if (qa == 0.0) return 0;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - radius * radius;
    const double discriminant = qb * qb - 4.0 * qa * qc;
    if (!(discriminant >= 0.0)) return 0;
    const double root = Math::sqrt(discriminant);
    const double t1 = (-qb - root) / (2.0 * qa);
    const double t2 = (-qb + root) / (2.0 * qa);
    double found[2][2];
    std::int32_t n = 0;
    for (const double t : {t1, t2}) {
        if (t >= 0.0 && t <= 1.0) {
            found[n][0] = p.x + t * dx;
            found[n][1] = p.y + t * dy;
            ++n;
        }
    }
    if (n >= 1) {
        p.x = found[0][0];
        p.y = found[0][1];
    }
    if (n == 2) {
        q.x = found[1][0];
        q.y = found[1][1];
    }
    return n;
}

namespace {

// The points of a geometry that the hit tests may read, with its part ends cut to them.
struct Parts {
    explicit Parts(const DoubleGeometry& geometry)
        : g(geometry), n(readablePoints(geometry)) {
        if (n > 0) {
            x = geometry.x->data;
            y = geometry.y->data;
            kinds = geometry.kinds->data;
        }
    }

    std::int32_t endOfPart(std::int32_t pos) const {
        const std::int32_t end = g.endOfPart(pos);
        return end < n ? end : n;
    }
    // from and to cut to 0 .. n.
    void cut(std::int32_t& from, std::int32_t& to) const {
        if (from < 0) from = 0;
        if (to > n) to = n;
    }

    const DoubleGeometry& g;
    const std::int32_t n;
    const double* x = nullptr;
    const double* y = nullptr;
    const std::int8_t* kinds = nullptr;
};

// from and to already cut.
double polylineDistance(const Parts& p, std::int32_t from, std::int32_t to, double px, double py) {
    double best = lang::Double::MAX_VALUE;
    for (std::int32_t i = from; i + 1 < to; ++i) {
        const double ax = p.x[i];
        const double ay = p.y[i];
        const double dx = p.x[i + 1] - ax;
        const double dy = p.y[i + 1] - ay;
        const double len = Math::sqrt(dy * dy + dx * dx);
        const double t = (dy * (py - ay) + dx * (px - ax)) / (len * len);
        double candidate;
        if (t <= 0.0) {
            candidate = GeometryUtils::euclideanDistance(ax, ay, px, py);
        } else if (t <= 1.0) {
            candidate = Math::abs(dy * (px - ax) - dx * (py - ay)) / len;
        } else {
            // Beyond B, or a segment of length 0: the next segment or the last point covers it.
            continue;
        }
        if (candidate < best) best = candidate;
    }
    if (from < to) {
        const double last = GeometryUtils::euclideanDistance(p.x[to - 1], p.y[to - 1], px, py);
        if (last < best) best = last;
    }
    return best;
}

// from and to already cut.
bool containsIn(const Parts& p, std::int32_t from, std::int32_t to, double px, double py) {
    if (static_cast<std::int64_t>(to) - from <= 1) return false;
    std::int32_t count = 0;
    double vx = 0.0;
    double vy = 0.0;
    // The ray from P towards increasing x against the edge from V to point i; the edge of
    // smaller y is half-open, so a vertex on the ray counts once.
    const auto edge = [&](std::int32_t i) {
        const double cx = p.x[i];
        const double cy = p.y[i];
        if (cy != vy && px < (cx > vx ? cx : vx)) {
            const bool cLower = cy < vy;
            const double lx = cLower ? cx : vx;
            const double ly = cLower ? cy : vy;
            const double uy = cLower ? vy : cy;
            if (ly <= py && py < uy) {
                if (px < (cx < vx ? cx : vx)) {
                    ++count;
                } else if ((px - lx) < (vx - cx) / (vy - cy) * (py - ly)) {
                    ++count;
                }
            }
        }
        vx = cx;
        vy = cy;
    };
    const auto startRing = [&](std::int32_t i) {
        const std::int32_t last = p.endOfPart(i + 1) - 1;
        vx = p.x[last];
        vy = p.y[last];
        edge(i);
    };
    for (std::int32_t i = from; i < to; ++i) {
        switch (p.kinds[i]) {
            case DoubleGeometry::KIND_AREA:
                if ((count & 1) != 0) return true;
                count = 0;
                startRing(i);
                break;
            case DoubleGeometry::KIND_SUBAREA:
                startRing(i);
                break;
            case DoubleGeometry::KIND_LINE:
                if ((count & 1) != 0) return true;
                i = p.endOfPart(i + 1) - 1;
                break;
            case DoubleGeometry::KIND_POINT:
                if ((count & 1) != 0) return true;
                break;
            default:
                // Control points and points of other kinds count as vertices.
                edge(i);
                break;
        }
    }
    return (count & 1) != 0;
}

}  // namespace

double GeometryUtils::distanceToPolyline(const DoubleGeometryPtr& g, std::int32_t from, std::int32_t to, double px,
                                         double py) {
    const Parts parts(*g);
    parts.cut(from, to);
    return polylineDistance(parts, from, to, px, py);
}

bool GeometryUtils::contains(const DoubleGeometryPtr& g, std::int32_t from, std::int32_t to, double px, double py) {
    const Parts parts(*g);
    parts.cut(from, to);
    return containsIn(parts, from, to, px, py);
}

bool GeometryUtils::contains(const DoubleGeometryPtr& g, double px, double py) {
    return contains(g, 0, g->size, px, py);
}

double GeometryUtils::distanceToGeometry(const DoubleGeometryPtr& g, bool pointsAndLines, bool areas, double px,
                                         double py) {
    const Parts p(*g);
    double best = lang::Double::MAX_VALUE;
    const auto take = [&best](double candidate) {
        if (candidate < best) best = candidate;
    };
    // Leading points of kinds 5 and 6 belong to no part.
    std::int32_t s = p.endOfPart(0);
    while (s < p.n) {
        const std::int32_t e = p.endOfPart(s + 1);
        const std::int8_t kind = p.kinds[s];
        if (kind == DoubleGeometry::KIND_POINT && pointsAndLines) {
            take(euclideanDistance(p.x[s], p.y[s], px, py));
        } else if (kind == DoubleGeometry::KIND_LINE && pointsAndLines) {
            take(polylineDistance(p, s, e, px, py));
        } else if ((kind == DoubleGeometry::KIND_AREA || kind == DoubleGeometry::KIND_SUBAREA) && areas) {
            // Each ring alone: inside a hole ring is inside too.
            if (containsIn(p, s, e, px, py)) return 0.0;
            take(polylineDistance(p, s, e, px, py));
            take(distanceToSegment(p.x[e - 1], p.y[e - 1], p.x[s], p.y[s], px, py));
        }
        s = e;
    }
    return best;
}

double GeometryUtils::distanceToGeometry(const DoubleGeometryPtr& g, double px, double py) {
    return distanceToGeometry(g, true, true, px, py);
}

TOLV_REGISTER_CLASS_AT_LOAD(GeometryUtils)

}  // namespace com::kest::map::tarnel::geo
