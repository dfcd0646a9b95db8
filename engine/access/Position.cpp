#include "engine/access/Position.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "base/Saturate.h"

namespace com::kest::quor::access {

using com::kest::base::saturatingCast;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kUnitsPerRange = 4294967295.0;
constexpr double kPerUnit = 1.0 / 4294967295.0;
constexpr std::uint32_t kMaxSquaredSide = 11585;  // 11585^2 fits in the 27-bit mantissa
constexpr std::uint32_t kMantissa = 0x7FFFFFFu;

std::uint32_t absDiff(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

// The short way round the x axis, as the packed and metric x distances take it.
std::uint32_t shortX(std::uint32_t a, std::uint32_t b) {
    std::uint32_t d = absDiff(a, b);
    return d >= 0x80000000u ? 0xFFFFFFFFu - d : d;
}

// Halves d while it exceeds 11585 and counts the halvings. 11585 has 14 bits, so the count is the
// excess bit width, plus one when the 14 bits left still exceed it.
PackedDistance packSquare(std::uint32_t d) {
    auto width = static_cast<std::uint32_t>(std::bit_width(d));
    std::uint32_t k = width > 14 ? width - 14 : 0;
    d >>= k;
    if (d > kMaxSquaredSide) {
        d >>= 1;
        ++k;
    }
    return d * d | k << 27;
}

std::uint32_t axisToEngine(double degrees, double half, double reciprocal) {
    if (degrees <= -half) return 0;
    if (degrees >= half) return 0xFFFFFFFFu;
    return saturatingCast<std::uint32_t>(((degrees + half) * reciprocal) * kUnitsPerRange);
}

std::uint32_t midpoint(std::uint32_t u, std::uint32_t v) { return u / 2 + v / 2 + ((u & 1) + (v & 1) + 1) / 2; }

std::uint32_t axisAtPercent(std::uint32_t a, std::uint32_t b, double percent) {
    // Through 64 bits, wrapped: a signed 32-bit offset could not reach b when b - a exceeds its range.
    std::int64_t offset = saturatingCast<std::int64_t>((static_cast<double>(b) - static_cast<double>(a)) * percent * -0.01);
    return a - static_cast<std::uint32_t>(static_cast<std::uint64_t>(offset));
}

}  // namespace

Position midpoint(const Position& a, const Position& b) { return {midpoint(a.x, b.x), midpoint(a.y, b.y)}; }

std::uint32_t maxAxisDistance(const Position& a, const Position& b) {
    const std::uint32_t dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return std::max(ringDistance(a.x, b.x), dy);
}

Position lonLatToEngine(double longitude, double latitude) {
    return {axisToEngine(longitude, 180.0, 1.0 / 360.0), axisToEngine(latitude, 90.0, 1.0 / 180.0)};
}

std::uint32_t metersToEngine(double meters) {
    return saturatingCast<std::uint32_t>(meters / metersPerGlobe * kUnitsPerRange);
}

double engineToMeters(std::uint32_t units) { return static_cast<double>(units) * metersPerGlobe * kPerUnit; }

double distanceXMeters(const Position& a, const Position& b) {
    // Runs of points share a latitude (a measured line, a junction's arms; a heading pairs a point
    // with one due south of it): the last two sines are kept.
    struct Sine {
        std::uint32_t y = 0;
        bool set = false;
        double value = 0.0;
    };
    thread_local Sine kept[2];
    thread_local std::uint32_t older = 0;
    double sine = 0.0;
    if (kept[0].set && kept[0].y == a.y) {
        sine = kept[0].value;
    } else if (kept[1].set && kept[1].y == a.y) {
        sine = kept[1].value;
    } else {
        sine = std::sin((static_cast<double>(a.y) * kPerUnit) * kPi);
        kept[older] = Sine{a.y, true, sine};
        older ^= 1u;
    }
    double d = static_cast<double>(shortX(a.x, b.x));
    return d * kPerUnit * metersPerGlobe * sine;
}

double distanceYMeters(const Position& a, const Position& b) {
    return static_cast<double>(absDiff(a.y, b.y)) * kPerUnit * metersPerGlobe * 0.5;
}

double squaredDistance(const Position& a, const Position& b) {
    double dy = distanceYMeters(a, b);
    double dx = distanceXMeters(a, b);
    return dy * dy + dx * dx;
}

PackedDistance packedDistanceY(const Position& p, const Position& q) { return packSquare(absDiff(p.y, q.y) >> 1); }

PackedDistance packedDistanceX(const Position& p, const Position& q) {
    return packedDistanceXUnits(shortX(p.x, q.x), cosLatitudeTable[((p.y >> 1) + (q.y >> 1)) >> 20]);
}

PackedDistance packedDistanceXUnits(std::uint32_t d, std::uint32_t cosine) {
    const std::uint32_t c = cosine;
    // d * c / 2^32 without the low-by-low product.
    std::uint32_t s = (((c & 0xFFFFu) * (d >> 16)) >> 16) + (((d & 0xFFFFu) * (c >> 16)) >> 16) + (d >> 16) * (c >> 16);
    return packSquare(s);
}

PackedDistance packedSquare(std::uint32_t d) { return packSquare(d); }

PackedDistance packedDistanceAdd(PackedDistance a, PackedDistance b) {
    PackedDistance hi = a > b ? a : b;
    PackedDistance lo = a > b ? b : a;
    std::uint32_t shift = ((hi >> 27) - (lo >> 27)) * 2;
    std::uint32_t sum = (hi & kMantissa) + (shift >= 32 ? 0 : (lo & kMantissa) >> shift);
    if (sum > kMantissa) {
        hi += 0x8000000u;  // plain 32-bit carry into the exponent
        sum >>= 2;
    }
    return (hi & 0xF8000000u) | sum;
}

std::uint32_t packedDistanceSqrt(PackedDistance v) {
    // The mantissa has 27 bits: the double's square root, rounded correctly, truncates to the
    // integer square root.
    const auto r = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(v & kMantissa)));
    return r << (v >> 27);
}

PackedDistance packedDistance(const Position& p, const Position& q) {
    PackedDistance y = packedDistanceY(p, q);
    PackedDistance x = packedDistanceX(p, q);
    return packedDistanceAdd(y, x);
}

std::uint32_t ringDistance(std::uint32_t u, std::uint32_t v) {
    const std::uint64_t d = absDiff(u, v);
    const std::uint64_t around = (std::uint64_t{1} << 32) - d;
    return static_cast<std::uint32_t>(d < around ? d : around);
}

std::uint32_t crossDistance(const Position& a, const Position& b) {
    std::uint32_t dx = ringDistance(a.x, b.x);
    std::uint32_t dy = ringDistance(a.y, b.y);
    return dx < dy ? dx : dy;
}

Position addPositions(const Position& a, const Position& b) { return {a.x + b.x, a.y + b.y}; }

double directionAngle(const Position& a, const Position& b) {
    if (a == b) return 0.0;
    double s = std::sqrt(squaredDistance(a, b));
    // Two distinct points of one pole are 0 m apart.
    if (s == 0.0) return 0.0;
    double t = std::asin(distanceYMeters(a, b) / s);
    if (b.x > a.x) return b.y >= a.y ? t : kTwoPi - t;
    if (b.y > a.y) return kPi - t;
    if (b.x < a.x) return kPi + t;
    return kTwoPi - t;  // same x, b below a
}

double turnAngle(const Position& a, const Position& b, const Position& c) {
    double d = (directionAngle(b, c) + kPi) - directionAngle(a, b);
    if (d < 0.0) d += kTwoPi;
    if (d > kTwoPi) d -= kTwoPi;
    return d;
}

bool turnAngleExceedsPi(const Position& a, const Position& b, const Position& c) { return turnAngle(a, b, c) > kPi; }

Position pointAtPercent(const Position& a, const Position& b, double percent) {
    return {axisAtPercent(a.x, b.x, percent), axisAtPercent(a.y, b.y, percent)};
}

Position pointAlongSegment(const Position& a, const Position& b, double meters) {
    double length = std::sqrt(squaredDistance(a, b));
    // No direction to go in (a = b, or two points of one pole).
    if (length == 0.0) return a;
    return pointAtPercent(a, b, meters / length * 100.0);
}

namespace {

// The foot of the perpendicular in the plane of the packed metric (x scaled by the cosine of the
// segment's mean latitude, y halved), clamped to the segment and rounded to whole units.
Position projectOnSegment(const Position& p, const Position& a, const Position& b) {
    const double c = static_cast<double>(cosLatitudeTable[((a.y >> 1) + (b.y >> 1)) >> 20]);
    const double sx = static_cast<double>(b.x) - static_cast<double>(a.x);
    const double sy = static_cast<double>(b.y) - static_cast<double>(a.y);
    const double ux = sx * c, uy = sy * 0.5 * 4294967296.0;
    const double vx = (static_cast<double>(p.x) - static_cast<double>(a.x)) * c;
    const double vy = (static_cast<double>(p.y) - static_cast<double>(a.y)) * 0.5 * 4294967296.0;
    const double length = ux * ux + uy * uy;
    if (!(length > 0.0)) return a;
    const double t = std::clamp((ux * vx + uy * vy) / length, 0.0, 1.0);
    return {static_cast<std::uint32_t>(static_cast<std::int64_t>(a.x) + std::llround(t * sx)),
            static_cast<std::uint32_t>(static_cast<std::int64_t>(a.y) + std::llround(t * sy))};
}

PackedDistance bisectSegment(const Position& p, const Position& a, const Position& b, Position& out) {
    PackedDistance dB = packedDistance(p, b);
    if (dB == 0) {
        out = b;
        return 0;
    }
    PackedDistance dA = packedDistance(p, a);
    if (dA == 0) {
        out = a;
        return 0;
    }
    PackedDistance dAB = packedDistance(a, b);
    if (dAB == 0) {
        out = a;
        return dB;
    }
    if (dA == dB) {
        out = midpoint(a, b);
        return packedDistance(p, out);
    }
    if (dA >= packedDistanceAdd(dB, dAB)) {  // the angle at b is not acute
        out = b;
        return dB;
    }
    if (dB >= packedDistanceAdd(dA, dAB)) {
        out = a;
        return dA;
    }
    Position best = dB > dA ? a : b;
    Position other = dB > dA ? b : a;
    PackedDistance bestDistance = dB > dA ? dA : dB;
    PackedDistance previous = 0;
    for (std::uint32_t i = 0; i < 12 || (i < 24 && previous > (bestDistance << 2));) {
        Position probe = midpoint(best, other);
        PackedDistance d = packedDistance(p, probe);
        ++i;
        if (d == 0) {
            out = probe;
            return 0;
        }
        if (d < bestDistance) {
            other = best;
            best = probe;
            bestDistance = d;
        } else {
            // On a tie the distance, being convex, is least between best and the probe.
            other = probe;
        }
        previous = d;
    }
    out = best;
    return bestDistance;
}

}  // namespace

PackedDistance nearestPointOnSegment(const Position& p, const Position& a, const Position& b, Position& out) {
    const PackedDistance bisected = bisectSegment(p, a, b, out);
    if (bisected == 0) return 0;
    // Halving stops after a few dozen probes, far from the foot on long segments near the point.
    const Position foot = projectOnSegment(p, a, b);
    const PackedDistance d = packedDistance(p, foot);
    if (d >= bisected) return bisected;
    out = foot;
    return d;
}

double decodeEdgeLength(std::span<const double> table, double unit, std::uint32_t dimension, std::uint32_t value) {
    if (dimension >= table.size()) return 0.0;
    std::uint32_t k = dimension & 0xFFu;
    double power = k >= 32 ? 0.0 : static_cast<double>(std::uint64_t{1} << k);
    return table[dimension] + power * static_cast<double>(value) * unit;
}

}  // namespace com::kest::quor::access
