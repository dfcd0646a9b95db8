#pragma once
// Told about loaded elevation tiles, on the database's loading thread.
#include "toolkit/terrain/ElevationDatabaseEvent.h"

namespace com::kest::map::tarnel::terrain {

TOLV_DECLARE_INTERFACE_PTR(ElevationDatabaseListener);
class ElevationDatabaseListener : public java::lang::InterfaceExtends<ElevationDatabaseListener> {
    TOLV_INTERFACE(ElevationDatabaseListener, "com.kest.map.tarnel.terrain.ElevationDatabaseListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void elevationDatabaseChanged(const ElevationDatabaseEventPtr& event);
};

}  // namespace com::kest::map::tarnel::terrain
