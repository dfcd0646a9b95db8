#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"

namespace com::kest::map::tarnel::feature::vicinity {

EmptyVicinityFeatureEnumeration::~EmptyVicinityFeatureEnumeration() = default;

FeaturePtr EmptyVicinityFeatureEnumeration::nextFeature(const util::holder::DoubleHolderPtr&) { return FeaturePtr(); }

TOLV_REGISTER_CLASS_AT_LOAD(EmptyVicinityFeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature::vicinity
