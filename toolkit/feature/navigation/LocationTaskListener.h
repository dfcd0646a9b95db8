#pragma once
// Told when a navigation loader's location lookup has finished. Called synchronously, possibly
// on the feature database's worker thread: an implementation must not block or wait for the
// worker.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::feature::navigation {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(LocationTaskListener);
class LocationTaskListener : public java::lang::InterfaceExtends<LocationTaskListener> {
    TOLV_INTERFACE(LocationTaskListener, "com.kest.map.tarnel.feature.navigation.LocationTaskListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void locationTaskFinished(bool success);
};

}  // namespace com::kest::map::tarnel::feature::navigation
