#pragma once
// A feature loader that indexes its features spatially and hands them out nearest first.
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"

namespace com::kest::map::tarnel::feature::vicinity {

TOLV_DECLARE_INTERFACE_PTR(VicinityFeatureLoader);
class VicinityFeatureLoader : public java::lang::InterfaceExtends<VicinityFeatureLoader> {
    TOLV_INTERFACE(VicinityFeatureLoader, "com.kest.map.tarnel.feature.vicinity.VicinityFeatureLoader")
public:
    // Implementing classes provide both; these throw "NOT IMPLEMENTED".
    virtual void setVicinityEnabled(bool on);
    // Never null: nothing found is EmptyVicinityFeatureEnumeration::instance.
    virtual VicinityFeatureEnumerationPtr findNearestFeatures(const java::lang::StringArrayPtr& types,
                                                              const VicinityMeasurePtr& measure);
};

}  // namespace com::kest::map::tarnel::feature::vicinity
