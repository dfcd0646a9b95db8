#pragma once
// Engine coordinates: two unsigned 32-bit words spanning the globe (x from 180 W to 180 E, cyclic;
// y from the south to the north pole), metric distances in doubles and the cheap integer "packed"
// squared distance used wherever candidates are only compared.
#include <cstdint>
#include <span>

namespace com::kest::quor::access {

struct Position {
    std::uint32_t x = 0;
    std::uint32_t y = 0;

    friend constexpr bool operator==(const Position&, const Position&) = default;

    // "None" everywhere in the engine. It lies inside the coordinate range.
    static const Position invalid;
};

inline constexpr Position Position::invalid{0xFFFFFFFFu, 0x446536B1u};

// The metric length of the full x range.
inline constexpr double metersPerGlobe = 40034194.83063774;

// Squared distance in x units as m * 4^e: mantissa in bits 0-26, exponent in bits 27-31. Ordered as a
// plain unsigned integer.
using PackedDistance = std::uint32_t;

// trunc(4294967295 * cos(latitude)) at y = i * 1048575.
extern const std::uint32_t cosLatitudeTable[4096];

// Clamped to the globe; NaN gives 0 on its axis.
Position lonLatToEngine(double longitude, double latitude);
// Degrees of an engine word with the divisor 2^32: x 0 is 180 W, 2^31 the prime meridian; y 0 the
// south pole, 2^31 the equator.
inline constexpr double engineToLongitude(std::uint32_t x) {
    return static_cast<double>(x) * (360.0 / 4294967296.0) - 180.0;
}
inline constexpr double engineToLatitude(std::uint32_t y) {
    return static_cast<double>(y) * (180.0 / 4294967296.0) - 90.0;
}
// Negative distances give 0, distances beyond the range 0xFFFFFFFF.
std::uint32_t metersToEngine(double meters);
double engineToMeters(std::uint32_t units);
// The x distance the short way round, at the first argument's latitude.
double distanceXMeters(const Position& a, const Position& b);
double distanceYMeters(const Position& a, const Position& b);
double squaredDistance(const Position& a, const Position& b);

PackedDistance packedDistanceX(const Position& p, const Position& q);
// The x part for a difference of d units at the latitude of a cosine table entry: d scaled by the
// entry (product >> 32), then packed.
PackedDistance packedDistanceXUnits(std::uint32_t d, std::uint32_t cosine);
// d halved while above 11585, squared, with the halvings << 27.
PackedDistance packedSquare(std::uint32_t d);
PackedDistance packedDistanceY(const Position& p, const Position& q);
PackedDistance packedDistanceAdd(PackedDistance a, PackedDistance b);
std::uint32_t packedDistanceSqrt(PackedDistance v);
// Y part first, then X, then their sum.
PackedDistance packedDistance(const Position& p, const Position& q);

// |u - v| the shorter way round the 32-bit ring: min(d, 2^32 - d).
std::uint32_t ringDistance(std::uint32_t u, std::uint32_t v);
// The larger of the x distance the short way round and the y distance, in units.
std::uint32_t maxAxisDistance(const Position& a, const Position& b);
// The smaller of the two cyclic axis distances, in units.
std::uint32_t crossDistance(const Position& a, const Position& b);
Position addPositions(const Position& a, const Position& b);
// Radians 0 to 2 pi, counter-clockwise from east. The quadrant comes from raw comparisons, so across
// the date line it points the long way round.
double directionAngle(const Position& a, const Position& b);
// Pi for a straight continuation, more for a left turn.
double turnAngle(const Position& a, const Position& b, const Position& c);
bool turnAngleExceedsPi(const Position& a, const Position& b, const Position& c);
// Not the short way round the date line: 0 gives a, 100 gives b.
Position pointAtPercent(const Position& a, const Position& b, double percent);
Position pointAlongSegment(const Position& a, const Position& b, double meters);
// (a + b) / 2 per axis, rounded up, without overflow.
Position midpoint(const Position& a, const Position& b);
// Writes the point of a-b nearest to p and returns its packed distance from p.
PackedDistance nearestPointOnSegment(const Position& p, const Position& a, const Position& b, Position& out);

// An edge length from its two stored fields over a map's edge-length table and length unit; 0 when
// the dimension lies outside the table.
double decodeEdgeLength(std::span<const double> table, double unit, std::uint32_t dimension, std::uint32_t value);

}  // namespace com::kest::quor::access
