#include "toolkit/terrain/ElevationDatabaseListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::terrain {

void ElevationDatabaseListener::elevationDatabaseChanged(const ElevationDatabaseEventPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(ElevationDatabaseListener)

}  // namespace com::kest::map::tarnel::terrain
