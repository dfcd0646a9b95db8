#pragma once
// Told how a navigation loader's routing task goes: any number of progress reports, then the
// route (null when none was found). Called synchronously, possibly on the feature database's
// worker thread: an implementation must not block or wait for the worker.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::feature::navigation {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(RoutingTaskListener);
class RoutingTaskListener : public java::lang::InterfaceExtends<RoutingTaskListener> {
    TOLV_INTERFACE(RoutingTaskListener, "com.kest.map.tarnel.feature.navigation.RoutingTaskListener")
public:
    // Implementing classes provide both; these throw "NOT IMPLEMENTED".
    virtual void routingProgress(std::int32_t progress);
    virtual void routingFinished(const java::lang::ObjectPtr& route);
};

}  // namespace com::kest::map::tarnel::feature::navigation
