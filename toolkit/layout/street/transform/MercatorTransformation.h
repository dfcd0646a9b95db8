#pragma once
// The spherical Mercator projection in radians around the view's centre. The view's rotation is
// ignored and the drawing matrix is the identity.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"

namespace com::kest::map::tarnel::layout::street::transform {

TOLV_DECLARE_PTR(MercatorTransformation, DrawPointTransformationPtr);
class MercatorTransformation : public java::lang::Extends<MercatorTransformation, DrawPointTransformation> {
    TOLV_CLASS(MercatorTransformation, "com.kest.map.tarnel.layout.street.transform.MercatorTransformation", Default)
public:
    MercatorTransformation() = default;
    MercatorTransformation(const MercatorTransformation&) = default;
    ~MercatorTransformation() override;

    using DrawPointTransformation::inverseTransform;
    using DrawPointTransformation::transform;

    static void initializeStatics();

    bool allowsAffineTiles() override;
    bool transform(const geo::DoublePointPtr& p) override;
    bool transform(const geo::DoublePointBufferPtr& b) override;
    bool inverseTransform(const geo::DoublePointPtr& p) override;
    void inverseTransform(const geo::DoublePointBufferPtr& b) override;
    void pan(double fx, double fy) override;
    double computePixelsPerUnit() override;
    void getValidArea(const geo::DoubleGeometryPtr& target) override;
    double toMetres(double units) override;
    double toUnits(double metres) override;
    void update() override;
    void copyFrom(const DrawPointTransformationPtr& other) override;
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

    virtual void setBbScale(bool b);

    // The latitude limit of the projection, in degrees.
    static constexpr double kLatitudeLimit = 85.05113;
    // The band between the latitude limits, made once.
    TOLV_STATIC_FIELD(const geo::DoubleGeometryPtr, validArea, makeValidArea())

    double scale = 0.0;
    bool bbScale = false;
    double originX = 0.0;
    double originY = 0.0;

private:
    static geo::DoubleGeometryPtr makeValidArea();
    // The numbers of the forward formula, read once for a whole buffer.
    struct ForwardTerms {
        double toRadians, originX, originY, scale, centreX, centreY;
    };
    ForwardTerms forwardTerms() const;
    static void forward(const ForwardTerms& t, double& x, double& y);
    void inverse(double& x, double& y) const;
};

}  // namespace com::kest::map::tarnel::layout::street::transform
