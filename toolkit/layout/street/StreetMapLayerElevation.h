#pragma once
// A layer that draws heights; the street map hands it its elevation database when it is added
// and whenever the database is replaced.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::terrain {
TOLV_DECLARE_PTR(ElevationDatabase, ::tolv::base::java::lang::ObjectPtr);
}  // namespace com::kest::map::tarnel::terrain

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(StreetMapLayerElevation);
class StreetMapLayerElevation : public java::lang::InterfaceExtends<StreetMapLayerElevation> {
    TOLV_INTERFACE(StreetMapLayerElevation, "com.kest.map.tarnel.layout.street.StreetMapLayerElevation")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void setElevationDatabase(const ::com::kest::map::tarnel::terrain::ElevationDatabasePtr& database);
};

}  // namespace com::kest::map::tarnel::layout::street
