#include "toolkit/feature/FeatureEnumerationEnum.h"

namespace com::kest::map::tarnel::feature {

FeatureEnumerationEnum::FeatureEnumerationEnum(const java::util::EnumerationPtr& over) : enumeration(over) {}

FeatureEnumerationEnum::~FeatureEnumerationEnum() = default;

FeaturePtr FeatureEnumerationEnum::nextFeature() { return nextOf(enumeration); }

FeaturePtr FeatureEnumerationEnum::nextOf(const java::util::EnumerationPtr& e) {
    if (e.isNull() || !e->hasMoreElements()) return FeaturePtr();
    return FeaturePtr(e->nextElement());
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureEnumerationEnum)

}  // namespace com::kest::map::tarnel::feature
