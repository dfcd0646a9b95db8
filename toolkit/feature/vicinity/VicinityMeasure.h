#pragma once
// The distance from a query to an axis-aligned rectangle, in the measure's own unit; the spatial
// searches call it for every node and entry they consider.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::feature::vicinity {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(VicinityMeasure);
class VicinityMeasure : public java::lang::InterfaceExtends<VicinityMeasure> {
    TOLV_INTERFACE(VicinityMeasure, "com.kest.map.tarnel.feature.vicinity.VicinityMeasure")
public:
    // 0.0 when the query lies in the rectangle. Implementing classes provide it; this one throws
    // "NOT IMPLEMENTED".
    virtual double distance(double minX, double minY, double maxX, double maxY);
};

}  // namespace com::kest::map::tarnel::feature::vicinity
