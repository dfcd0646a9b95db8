#include "engine/access/MetricMoves.h"

#include <cmath>
#include <numbers>

#include "base/Saturate.h"

namespace com::kest::quor::access {

using com::kest::base::saturatingCast;

double latitudeRadians(const Position& p) {
    return engineToLatitude(p.y) * (std::numbers::pi / 180.0);
}

double unitsPerMetreX(const Position& p) {
    double c = std::cos(latitudeRadians(p));
    if (!(c > 0.000001)) return 0.0;
    return kUnitsXPerMetreAtEquator / c;
}

Position moveEast(const Position& p, double metres) {
    Position r = p;
    if (metres > 0.0) {
        r.x += saturatingCast<std::uint32_t>(metres * unitsPerMetreX(p));
    } else {
        r.x -= saturatingCast<std::uint32_t>(-metres * unitsPerMetreX(p));
    }
    return r;
}

Position moveNorth(const Position& p, double metres) {
    Position r = p;
    if (metres > 0.0) {
        r.y += saturatingCast<std::uint32_t>(metres * kUnitsYPerMetre);
    } else {
        r.y -= saturatingCast<std::uint32_t>(metres * -kUnitsYPerMetre);
    }
    return r;
}

}  // namespace com::kest::quor::access
