#include "toolkit/terrain/ElevationDatabaseEvent.h"

namespace com::kest::map::tarnel::terrain {

TOLV_REGISTER_CLASS_AT_LOAD(ElevationDatabaseEvent)

}  // namespace com::kest::map::tarnel::terrain
