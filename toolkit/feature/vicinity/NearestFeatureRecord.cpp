#include "toolkit/feature/vicinity/NearestFeatureRecord.h"

namespace com::kest::map::tarnel::feature::vicinity {

NearestFeatureRecord::NearestFeatureRecord(const java::lang::StringArrayPtr& groupTypes, std::int32_t capacity)
    : types(groupTypes),
      features(new Features(capacity < 0 ? 0 : capacity)),
      distances(new java::lang::DoubleArray(capacity < 0 ? 0 : capacity)) {}

NearestFeatureRecord::~NearestFeatureRecord() = default;

TOLV_REGISTER_CLASS_AT_LOAD(NearestFeatureRecord)

}  // namespace com::kest::map::tarnel::feature::vicinity
