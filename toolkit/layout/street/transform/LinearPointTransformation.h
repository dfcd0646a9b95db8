#pragma once
// A plate carree view: longitude and latitude scaled linearly, the longitude axis shrunk by the
// cosine of a reference latitude so the map is not stretched sideways, and rotated. One affine
// matrix each way, so every point costs one matrix product.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"

namespace com::kest::map::tarnel::layout::street::transform {

TOLV_DECLARE_PTR(LinearPointTransformation, DrawPointTransformationPtr);
class LinearPointTransformation : public java::lang::Extends<LinearPointTransformation, DrawPointTransformation> {
    TOLV_CLASS(LinearPointTransformation, "com.kest.map.tarnel.layout.street.transform.LinearPointTransformation",
               Default)
public:
    LinearPointTransformation();
    // Numbers copied, matrices and the base's member objects shared.
    LinearPointTransformation(const LinearPointTransformation&) = default;
    ~LinearPointTransformation() override;

    using DrawPointTransformation::inverseTransform;
    using DrawPointTransformation::transform;

    static void initializeStatics();

    java::lang::StringPtr toString() override;
    bool allowsAffineTiles() override;
    bool transform(const geo::DoublePointPtr& p) override;
    bool transform(const geo::DoublePointPtr& source, const geo::DoublePointPtr& target) override;
    bool transform(const geo::DoublePointBufferPtr& b) override;
    // The four corners through the matrix, as the point transform takes them, in one call.
    bool transform(const geo::BoundingBoxPtr& b) override;
    bool inverseTransform(const geo::DoublePointPtr& p) override;
    void inverseTransform(const geo::DoublePointBufferPtr& b) override;
    void pan(double fx, double fy) override;
    double computePixelsPerUnit() override;
    void getValidArea(const geo::DoubleGeometryPtr& target) override;
    void setDirection(double dx, double dy) override;
    void update() override;
    void copyFrom(const DrawPointTransformationPtr& other) override;
    void getDrawMatrix(const geo::PerspectiveMatrixPtr& m) override;
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

    virtual void setMinimizeVerticalStretch(bool b);
    virtual void setAutoAdjustByLatitude(bool b);
    virtual void setMetresPerPixel(double m);
    virtual geo::AffineMatrixPtr getMatrix();

    // The largest reference latitude of the stretch minimisation, in degrees.
    static constexpr double kMaxReferenceLatitude = 60.0;
    // The whole globe, -180 .. 180 by -90 .. 90, made once.
    TOLV_STATIC_FIELD(const geo::DoubleGeometryPtr, validArea, makeValidArea())

    double pixelsPerDegree = 1.0;
    bool autoAdjustByLatitude = true;
    bool minimizeVerticalStretch = true;
    double correction = 1.0;
    geo::AffineMatrixPtr matrix;
    geo::AffineMatrixPtr inverseMatrix;

protected:
    // Against the first box of the extended source region; the plain method before there is one.
    void generalizeAcross(const geo::DoubleGeometryPtr& src, const geo::DoubleGeometryPtr& dst) override;
    bool transformsShapesInPlace() override;

private:
    static geo::DoubleGeometryPtr makeValidArea();
};

}  // namespace com::kest::map::tarnel::layout::street::transform
