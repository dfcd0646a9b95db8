#pragma once
// One work entry of the feature sorter: a feature with its sort key.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureSorterEntry, java::lang::ObjectPtr);
class FeatureSorterEntry : public java::lang::Extends<FeatureSorterEntry, java::lang::Object> {
    TOLV_CLASS(FeatureSorterEntry, "com.kest.map.tarnel.feature.FeatureSorterEntry", Default)
public:
    // Key 0, no feature.
    FeatureSorterEntry() = default;
    FeatureSorterEntry(const FeatureSorterEntry&) = default;
    ~FeatureSorterEntry() override;

    double value = 0.0;
    // Null while the entry is not in use.
    FeaturePtr feature;
};

}  // namespace com::kest::map::tarnel::feature
