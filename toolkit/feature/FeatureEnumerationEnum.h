#pragma once
// The features of any Enumeration of features, for the map layers.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/FeatureEnumeration.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureEnumerationEnum, java::lang::ObjectPtr);
class FeatureEnumerationEnum
    : public java::lang::Extends<FeatureEnumerationEnum, java::lang::Object, FeatureEnumeration> {
    TOLV_CLASS(FeatureEnumerationEnum, "com.kest.map.tarnel.feature.FeatureEnumerationEnum", None)
public:
    explicit FeatureEnumerationEnum(const java::util::EnumerationPtr& over);
    // Shares the enumeration.
    FeatureEnumerationEnum(const FeatureEnumerationEnum&) = default;
    ~FeatureEnumerationEnum() override;

    FeaturePtr nextFeature() override;

    // The next element while the enumeration has more, else null.
    static FeaturePtr nextOf(const java::util::EnumerationPtr& e);

    java::util::EnumerationPtr enumeration;
};

}  // namespace com::kest::map::tarnel::feature
