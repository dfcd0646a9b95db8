#include "toolkit/layout/street/StreetMapLayerDatabase.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street {

void StreetMapLayerDatabase::setFeatureDatabase(const feature::FeatureDatabasePtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerDatabase)

}  // namespace com::kest::map::tarnel::layout::street
