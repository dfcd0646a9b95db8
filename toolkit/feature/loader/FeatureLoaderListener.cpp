#include "toolkit/feature/loader/FeatureLoaderListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::loader {

void FeatureLoaderListener::loaderEvent(const FeatureLoaderEventPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLoaderListener)

}  // namespace com::kest::map::tarnel::feature::loader
