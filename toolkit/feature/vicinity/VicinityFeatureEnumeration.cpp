#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::vicinity {

FeaturePtr VicinityFeatureEnumeration::nextFeature(const util::holder::DoubleHolderPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityFeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature::vicinity
