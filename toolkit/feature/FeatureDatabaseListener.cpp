#include "toolkit/feature/FeatureDatabaseListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature {

void FeatureDatabaseListener::databaseEvent(const FeatureDatabaseEventPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(FeatureDatabaseListener)

}  // namespace com::kest::map::tarnel::feature
