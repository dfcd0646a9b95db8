#pragma once
// A screen geometry a layer hands out for hit tests, with the thing it stands for and a text
// describing it. Unlike a geometry's instance copy, a copy owns its points: the layer refills its
// zones every frame while callers keep the copies they took.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;
namespace geo = ::com::kest::map::tarnel::geo;

TOLV_DECLARE_PTR(HitZone, geo::DoubleGeometryPtr);
class HitZone : public java::lang::Extends<HitZone, geo::DoubleGeometry> {
    TOLV_CLASS(HitZone, "com.kest.map.tarnel.layout.street.HitZone", Default)
public:
    // No points, no object, no text.
    HitZone() = default;
    // Points and kinds into arrays of its own; object and text shared.
    HitZone(const HitZone& other);
    ~HitZone() override;

    // Symbol layers store the feature.
    java::lang::ObjectPtr object;
    java::lang::StringPtr text;
};

}  // namespace com::kest::map::tarnel::layout::street
