#include "toolkit/feature/vicinity/WGS84VicinityMeasure.h"

#include "toolkit/geo/GeometryUtils.h"

namespace com::kest::map::tarnel::feature::vicinity {

WGS84VicinityMeasure::~WGS84VicinityMeasure() = default;

double WGS84VicinityMeasure::distance(double minX, double minY, double maxX, double maxY) {
    bool inside = true;
    double tx = x;
    double ty = y;
    if (x < minX) {
        tx = minX;
        inside = false;
    } else if (x > maxX) {
        tx = maxX;
        inside = false;
    }
    if (y < minY) {
        ty = minY;
        inside = false;
    } else if (y > maxY) {
        ty = maxY;
        inside = false;
    }
    if (inside) return 0.0;
    return geo::GeometryUtils::distance(x, y, tx, ty);
}

TOLV_REGISTER_CLASS_AT_LOAD(WGS84VicinityMeasure)

}  // namespace com::kest::map::tarnel::feature::vicinity
