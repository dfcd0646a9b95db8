#include "toolkit/feature/vicinity/VicinityFeatureLoader.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::vicinity {

void VicinityFeatureLoader::setVicinityEnabled(bool) { java::lang::throwNotImplemented(); }

VicinityFeatureEnumerationPtr VicinityFeatureLoader::findNearestFeatures(const java::lang::StringArrayPtr&,
                                                                         const VicinityMeasurePtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::vicinity
