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
    // Stops at the poles: a y wrapped past one would turn a box upside down.
    Position r = p;
    if (metres > 0.0) {
        const std::uint32_t step = saturatingCast<std::uint32_t>(metres * kUnitsYPerMetre);
        r.y = step > 0xFFFFFFFFu - p.y ? 0xFFFFFFFFu : p.y + step;
    } else {
        const std::uint32_t step = saturatingCast<std::uint32_t>(metres * -kUnitsYPerMetre);
        r.y = step > p.y ? 0u : p.y - step;
    }
    return r;
}

}  // namespace com::kest::quor::access
