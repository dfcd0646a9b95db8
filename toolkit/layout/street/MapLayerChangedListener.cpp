#include "toolkit/layout/street/MapLayerChangedListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street {

void MapLayerChangedListener::mapLayerChanged(const MapLayerPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(MapLayerChangedListener)

}  // namespace com::kest::map::tarnel::layout::street
