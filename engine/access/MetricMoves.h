#pragma once
// Moving positions by distances in metres.
#include "engine/access/Position.h"

namespace com::kest::quor::access {

inline constexpr double kUnitsXPerMetreAtEquator = 107.28246975291002;
inline constexpr double kUnitsYPerMetre = 214.56493950582004;

double latitudeRadians(const Position& p);
// 0 at the poles (cosine not above 0.000001): no east-west move there.
double unitsPerMetreX(const Position& p);
// Negative distances move west (south). x wraps modulo 2^32 (across the meridian); y stops at
// 0 and 0xFFFFFFFF (the poles).
Position moveEast(const Position& p, double metres);
Position moveNorth(const Position& p, double metres);

}  // namespace com::kest::quor::access
