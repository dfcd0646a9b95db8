#pragma once
// The features of one of a collection's edit-tracking tables.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/FeatureEnumeration.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(EnumFeatureEnumeration, java::lang::ObjectPtr);
class EnumFeatureEnumeration
    : public java::lang::Extends<EnumFeatureEnumeration, java::lang::Object, FeatureEnumeration> {
    TOLV_CLASS(EnumFeatureEnumeration, "com.kest.map.tarnel.feature.EnumFeatureEnumeration", None)
public:
    explicit EnumFeatureEnumeration(const java::util::EnumerationPtr& over);
    // Shares the enumeration.
    EnumFeatureEnumeration(const EnumFeatureEnumeration&) = default;
    ~EnumFeatureEnumeration() override;

    // The next element while the enumeration has more, else null.
    FeaturePtr nextFeature() override;

    java::util::EnumerationPtr enumeration;
};

}  // namespace com::kest::map::tarnel::feature
