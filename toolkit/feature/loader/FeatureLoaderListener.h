#pragma once
// Told of a feature loader's events. Called synchronously on the thread that raises the event,
// which may be the feature database's worker thread: an implementation must not block or wait
// for the worker.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"

namespace com::kest::map::tarnel::feature::loader {

TOLV_DECLARE_INTERFACE_PTR(FeatureLoaderListener);
class FeatureLoaderListener : public java::lang::InterfaceExtends<FeatureLoaderListener> {
    TOLV_INTERFACE(FeatureLoaderListener, "com.kest.map.tarnel.feature.loader.FeatureLoaderListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void loaderEvent(const FeatureLoaderEventPtr& event);
};

}  // namespace com::kest::map::tarnel::feature::loader
