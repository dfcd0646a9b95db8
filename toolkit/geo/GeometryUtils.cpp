#include "toolkit/geo/GeometryUtils.h"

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

TOLV_REGISTER_CLASS_AT_LOAD(GeometryUtils)

}  // namespace com::kest::map::tarnel::geo
