#include "toolkit/feature/navigation/LocationTaskListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::navigation {

void LocationTaskListener::locationTaskFinished(bool) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(LocationTaskListener)

}  // namespace com::kest::map::tarnel::feature::navigation
