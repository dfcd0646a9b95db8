#include "toolkit/feature/navigation/RoutingTaskListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::navigation {

void RoutingTaskListener::routingProgress(std::int32_t) { java::lang::throwNotImplemented(); }

void RoutingTaskListener::routingFinished(const java::lang::ObjectPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RoutingTaskListener)

}  // namespace com::kest::map::tarnel::feature::navigation
