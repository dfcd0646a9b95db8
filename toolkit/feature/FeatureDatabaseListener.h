#pragma once
// Told of the feature database's events. Called synchronously on the thread that raises the
// event, which may be the database's worker thread: an implementation must not block or wait
// for the worker.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_INTERFACE_PTR(FeatureDatabaseListener);
class FeatureDatabaseListener : public java::lang::InterfaceExtends<FeatureDatabaseListener> {
    TOLV_INTERFACE(FeatureDatabaseListener, "com.kest.map.tarnel.feature.FeatureDatabaseListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void databaseEvent(const FeatureDatabaseEventPtr& event);
};

}  // namespace com::kest::map::tarnel::feature
