#pragma once
// Told that a map layer needs repainting. Called on whatever thread noticed the change: image
// loading and elevation threads, and the painting thread while it holds the feature database
// monitor. So an implementation takes no lock that comes before the database monitor in the
// toolkit's lock order and never waits; the street map only requests a render.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(MapLayer, java::lang::ObjectPtr);

TOLV_DECLARE_INTERFACE_PTR(MapLayerChangedListener);
class MapLayerChangedListener : public java::lang::InterfaceExtends<MapLayerChangedListener> {
    TOLV_INTERFACE(MapLayerChangedListener, "com.kest.map.tarnel.layout.street.MapLayerChangedListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void mapLayerChanged(const MapLayerPtr& layer);
};

}  // namespace com::kest::map::tarnel::layout::street
