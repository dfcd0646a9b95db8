#pragma once
// The vicinity answer with no features; an answer identical to the shared instance means that
// nothing was found.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"

namespace com::kest::map::tarnel::feature::vicinity {

TOLV_DECLARE_PTR(EmptyVicinityFeatureEnumeration, java::lang::ObjectPtr);
class EmptyVicinityFeatureEnumeration
    : public java::lang::Extends<EmptyVicinityFeatureEnumeration, java::lang::Object, VicinityFeatureEnumeration> {
    TOLV_CLASS(EmptyVicinityFeatureEnumeration, "com.kest.map.tarnel.feature.vicinity.EmptyVicinityFeatureEnumeration",
               Default)
public:
    EmptyVicinityFeatureEnumeration() = default;
    EmptyVicinityFeatureEnumeration(const EmptyVicinityFeatureEnumeration&) = default;
    ~EmptyVicinityFeatureEnumeration() override;

    // Null at once; the holder keeps its value.
    FeaturePtr nextFeature(const util::holder::DoubleHolderPtr& distance) override;

    TOLV_STATIC_FIELD(const EmptyVicinityFeatureEnumerationPtr, instance, new EmptyVicinityFeatureEnumeration())
};

}  // namespace com::kest::map::tarnel::feature::vicinity
