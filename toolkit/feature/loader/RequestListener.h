#pragma once
// Told how the loading of a block of requests goes. Called synchronously on the thread that
// raises the event, which may be the feature database's worker thread, and for REQUESTS_STARTED
// while the database's monitor is held: an implementation must not block or wait for the worker.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/loader/RequestEvent.h"

namespace com::kest::map::tarnel::feature::loader {

TOLV_DECLARE_INTERFACE_PTR(RequestListener);
class RequestListener : public java::lang::InterfaceExtends<RequestListener> {
    TOLV_INTERFACE(RequestListener, "com.kest.map.tarnel.feature.loader.RequestListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void requestEvent(const RequestEventPtr& event);
};

}  // namespace com::kest::map::tarnel::feature::loader
