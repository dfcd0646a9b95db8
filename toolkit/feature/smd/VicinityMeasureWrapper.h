#pragma once
// A map-unit measure presented to an index that works in file units: the rectangle is scaled by
// the file's precision before the measure sees it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(VicinityMeasureWrapper, java::lang::ObjectPtr);
class VicinityMeasureWrapper
    : public java::lang::Extends<VicinityMeasureWrapper, java::lang::Object, geo::rtree::VicinityMeasureRect> {
    TOLV_CLASS(VicinityMeasureWrapper, "com.kest.map.tarnel.feature.smd.VicinityMeasureWrapper", None)
public:
    VicinityMeasureWrapper(const vicinity::VicinityMeasurePtr& m, double p);
    VicinityMeasureWrapper(const VicinityMeasureWrapper&) = default;
    ~VicinityMeasureWrapper() override;

    double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

    vicinity::VicinityMeasurePtr measure;
    double precision;
};

}  // namespace com::kest::map::tarnel::feature::smd
