#include "toolkit/layout/street/StreetMapLayerElevation.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street {

void StreetMapLayerElevation::setElevationDatabase(const terrain::ElevationDatabasePtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerElevation)

}  // namespace com::kest::map::tarnel::layout::street
