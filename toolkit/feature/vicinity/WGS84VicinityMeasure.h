#pragma once
// The measure for positions in degrees of longitude and latitude: great-circle metres from the
// query to the nearest point of a rectangle, 0.0 inside (an edge counts as inside).
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"

namespace com::kest::map::tarnel::feature::vicinity {

TOLV_DECLARE_PTR(WGS84VicinityMeasure, java::lang::ObjectPtr);
class WGS84VicinityMeasure : public java::lang::Extends<WGS84VicinityMeasure, java::lang::Object, VicinityMeasure> {
    TOLV_CLASS(WGS84VicinityMeasure, "com.kest.map.tarnel.feature.vicinity.WGS84VicinityMeasure", None)
public:
    WGS84VicinityMeasure(double px, double py) : x(px), y(py) {}
    WGS84VicinityMeasure(const WGS84VicinityMeasure&) = default;
    ~WGS84VicinityMeasure() override;

    double distance(double minX, double minY, double maxX, double maxY) override;

    double x;
    double y;
};

}  // namespace com::kest::map::tarnel::feature::vicinity
