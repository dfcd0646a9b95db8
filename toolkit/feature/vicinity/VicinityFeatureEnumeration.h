#pragma once
// Features nearest first, each with its distance by the query's measure.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace com::kest::map::tarnel::feature::vicinity {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(VicinityFeatureEnumeration);
class VicinityFeatureEnumeration : public java::lang::InterfaceExtends<VicinityFeatureEnumeration> {
    TOLV_INTERFACE(VicinityFeatureEnumeration, "com.kest.map.tarnel.feature.vicinity.VicinityFeatureEnumeration")
public:
    // The next feature with its distance written into the holder; null when exhausted.
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual FeaturePtr nextFeature(const util::holder::DoubleHolderPtr& distance);
};

}  // namespace com::kest::map::tarnel::feature::vicinity
