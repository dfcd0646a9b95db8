#pragma once
// The tile layer. It draws nothing yet; the street map only tests whether a layer is one,
// since a visible tile layer gives an empty load block.
#include "toolkit/layout/street/MapLayer.h"

namespace com::kest::map::tarnel::layout::street::tiles {

TOLV_DECLARE_PTR(StreetMapLayerTiles, MapLayerPtr);
class StreetMapLayerTiles : public java::lang::Extends<StreetMapLayerTiles, MapLayer> {
    TOLV_CLASS(StreetMapLayerTiles, "com.kest.map.tarnel.layout.street.tiles.StreetMapLayerTiles", Default)
};

}  // namespace com::kest::map::tarnel::layout::street::tiles
