#pragma once
// A projection given by a definition text in the classic "+param=value" form, which the engine's
// point converter reads; the text is not checked here. Two shared instances name WGS84 longitude
// and latitude and the third Gauss-Krueger zone.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/Projection.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(ProjectionProj4, ProjectionPtr);
class ProjectionProj4 : public java::lang::Extends<ProjectionProj4, Projection> {
    TOLV_CLASS(ProjectionProj4, "com.kest.map.tarnel.geo.ProjectionProj4", Default)
public:
    // No definition (null).
    ProjectionProj4() = default;
    explicit ProjectionProj4(const java::lang::StringPtr& definition) : definition_(definition) {}
    // Shares the other's definition text.
    ProjectionProj4(const ProjectionProj4&) = default;
    ~ProjectionProj4() override;

    // True only for a ProjectionProj4 whose definition is equal text, or null like this one.
    bool equals(const java::lang::ObjectPtr& other) override;
    // "ProjectionProj4: " and the definition, "(null)" without one.
    java::lang::StringPtr toString() override;

    ProjectionPtr duplicate() override;
    java::lang::StringPtr getDefinition() override;
    // The definition is the text at "proj4", null when absent. A failure to read it (a node or a
    // list there) is logged at error level and leaves the definition as it was.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    // WGS84 longitude and latitude, one object made on first use.
    TOLV_STATIC_FIELD(const ProjectionProj4Ptr, wgs84,
                      new ProjectionProj4(java::lang::String::fromUTF8("+proj=longlat +ellps=WGS84 +no_defs")))
    // Gauss-Krueger zone 3 on the Bessel ellipsoid, one object made on first use.
    TOLV_STATIC_FIELD(const ProjectionProj4Ptr, gaussKrueger3,
                      new ProjectionProj4(java::lang::String::fromUTF8(
                          "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel +datum=potsdam "
                          "+units=m +no_defs")))

private:
    java::lang::StringPtr definition_;
};

}  // namespace com::kest::map::tarnel::geo
