#include "toolkit/feature/AllFeatureEnumeration.h"

namespace com::kest::map::tarnel::feature {

AllFeatureEnumeration::AllFeatureEnumeration(const util::table::LOHashtablePtr& features)
    : enumeration(features->elements()) {}

AllFeatureEnumeration::~AllFeatureEnumeration() = default;

FeaturePtr AllFeatureEnumeration::nextFeature() { return FeaturePtr(enumeration->nextElement()); }

TOLV_REGISTER_CLASS_AT_LOAD(AllFeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature
