#include "toolkit/feature/EnumFeatureEnumeration.h"

#include "toolkit/feature/FeatureEnumerationEnum.h"

namespace com::kest::map::tarnel::feature {

EnumFeatureEnumeration::EnumFeatureEnumeration(const java::util::EnumerationPtr& over) : enumeration(over) {}

EnumFeatureEnumeration::~EnumFeatureEnumeration() = default;

FeaturePtr EnumFeatureEnumeration::nextFeature() { return FeatureEnumerationEnum::nextOf(enumeration); }

TOLV_REGISTER_CLASS_AT_LOAD(EnumFeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature
