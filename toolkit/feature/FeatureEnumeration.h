#pragma once
// How every feature source of the toolkit hands out features, one at a time.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_INTERFACE_PTR(FeatureEnumeration);
class FeatureEnumeration : public java::lang::InterfaceExtends<FeatureEnumeration> {
    TOLV_INTERFACE(FeatureEnumeration, "com.kest.map.tarnel.feature.FeatureEnumeration")
public:
    // The next feature, or null at the end and from then on. Implementing classes provide it;
    // this one throws "NOT IMPLEMENTED".
    virtual FeaturePtr nextFeature();
};

}  // namespace com::kest::map::tarnel::feature
