#pragma once
// The nearest few features of one group of types, ascending by distance in metres; entries
// 0 .. count - 1 are valid. The arrays are fixed at construction.
#include <cstdint>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::feature::vicinity {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(NearestFeatureRecord, java::lang::ObjectPtr);
class NearestFeatureRecord : public java::lang::Extends<NearestFeatureRecord, java::lang::Object> {
    TOLV_CLASS(NearestFeatureRecord, "com.kest.map.tarnel.feature.vicinity.NearestFeatureRecord", None)
public:
    using Features = java::lang::TypedObjectArray<FeaturePtr>;
    using FeaturesPtr = java::lang::TypedObjectArrayPtr<FeaturePtr>;

    // A negative capacity counts as 0.
    NearestFeatureRecord(const java::lang::StringArrayPtr& groupTypes, std::int32_t capacity);
    // Shares types, features and distances.
    NearestFeatureRecord(const NearestFeatureRecord&) = default;
    ~NearestFeatureRecord() override;

    java::lang::StringArrayPtr types;
    std::int32_t count = 0;
    FeaturesPtr features;
    java::lang::DoubleArrayPtr distances;
};

}  // namespace com::kest::map::tarnel::feature::vicinity
