#include "toolkit/feature/loader/RequestListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::loader {

void RequestListener::requestEvent(const RequestEventPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RequestListener)

}  // namespace com::kest::map::tarnel::feature::loader
