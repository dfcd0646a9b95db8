#include "toolkit/layout/street/tiles/StreetMapLayerTiles.h"

namespace com::kest::map::tarnel::layout::street::tiles {

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerTiles)

}  // namespace com::kest::map::tarnel::layout::street::tiles
