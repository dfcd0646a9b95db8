#include "toolkit/feature/FeatureEnumeration.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature {

FeaturePtr FeatureEnumeration::nextFeature() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(FeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature
