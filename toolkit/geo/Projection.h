#pragma once
// The coordinate system of map data. This class is the empty projection: coordinates are used as
// they are (WGS84 longitude and latitude wherever something converts). It does no arithmetic; a
// converter reads the definition text of a ProjectionProj4.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::geo {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Projection, java::lang::ObjectPtr);
class Projection : public java::lang::Extends<Projection, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(Projection, "com.kest.map.tarnel.geo.Projection", Default)
public:
    Projection() = default;
    Projection(const Projection&) = default;
    ~Projection() override;

    // True for every projection, of this class or another: the empty projection matches any.
    bool equals(const java::lang::ObjectPtr& other) override;
    // "Projection: <empty>".
    java::lang::StringPtr toString() override;

    // A new projection of the same class; a ProjectionProj4 shares the definition text.
    virtual ProjectionPtr duplicate();
    // Null: no definition, so converters work in WGS84 longitude and latitude.
    virtual java::lang::StringPtr getDefinition();
    virtual bool isValid();
    // Nothing to configure.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Converts the point in place to WGS84 longitude and latitude: here it stays as it is. True.
    virtual bool toGeographic(const DoublePointPtr& point);
};

}  // namespace com::kest::map::tarnel::geo
