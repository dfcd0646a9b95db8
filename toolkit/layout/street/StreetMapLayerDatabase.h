#pragma once
// A layer that reads features; the street map hands it its feature database when it is added.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/DatabaseReferences.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(StreetMapLayerDatabase);
class StreetMapLayerDatabase : public java::lang::InterfaceExtends<StreetMapLayerDatabase> {
    TOLV_INTERFACE(StreetMapLayerDatabase, "com.kest.map.tarnel.layout.street.StreetMapLayerDatabase")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void setFeatureDatabase(const feature::FeatureDatabasePtr& database);
};

}  // namespace com::kest::map::tarnel::layout::street
