#pragma once
// A view of map data in projected coordinates (a definition text of the engine's converter):
// drawn linearly through an affine matrix like the plate carree view, with the geographic answers
// (scale of a degree, distances, longitude and latitude) converted through the engine's points.
#include <set>
#include <string>

#include "capi/include/velmosdkqt/quor.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"

namespace com::kest::map::tarnel::layout::street::transform {

TOLV_DECLARE_PTR(Proj4NativeTransformation, DrawPointTransformationPtr);
class Proj4NativeTransformation : public java::lang::Extends<Proj4NativeTransformation, DrawPointTransformation> {
    TOLV_CLASS(Proj4NativeTransformation, "com.kest.map.tarnel.layout.street.transform.Proj4NativeTransformation",
               Default)
public:
    // Throws OutOfMemoryError when the engine has no point to give. The position limits are open
    // (the base's are those of degrees): the projection narrows them when it is set.
    Proj4NativeTransformation();
    // Numbers copied, matrices shared, an engine point of its own.
    Proj4NativeTransformation(const Proj4NativeTransformation& other);
    Proj4NativeTransformation& operator=(const Proj4NativeTransformation&) = delete;
    ~Proj4NativeTransformation() override;

    using DrawPointTransformation::inverseTransform;
    using DrawPointTransformation::transform;

    static void initializeStatics();

    java::lang::StringPtr toString() override;
    bool allowsAffineTiles() override;
    bool transform(const geo::DoublePointPtr& p) override;
    bool transform(const geo::DoublePointPtr& source, const geo::DoublePointPtr& target) override;
    bool transform(const geo::DoublePointBufferPtr& b) override;
    bool inverseTransform(const geo::DoublePointPtr& p) override;
    void inverseTransform(const geo::DoublePointBufferPtr& b) override;
    void pan(double fx, double fy) override;
    // Pixels per degree of longitude (width / size), not per projected unit.
    double computePixelsPerUnit() override;
    // Always true: a rejected definition converts as WGS84.
    bool toGeographic(const geo::DoublePointPtr& p) override;
    // The whole globe in degrees, taken as projected coordinates.
    void getValidArea(const geo::DoubleGeometryPtr& target) override;
    void setDirection(double dx, double dy) override;
    double getMetresPerPixel() override;
    // Metres between two points in projected coordinates.
    double getDistance(double x1, double y1, double x2, double y2) override;
    void update() override;
    // The base's scales, which stay per degree; the generalisation tolerance per projected unit.
    void updateScale() override;
    void setGeneralization(double pixels) override;
    // Stores the projection; each position limit still open takes the edge of the projection's
    // area of use in projected units, where PROJ knows one.
    void setProjection(const geo::ProjectionPtr& p) override;
    void copyFrom(const DrawPointTransformationPtr& other) override;
    void getDrawMatrix(const geo::PerspectiveMatrixPtr& m) override;

    virtual geo::AffineMatrixPtr getMatrix();
    // p from the coordinates of from to those of to (null: WGS84 degrees), in place.
    virtual void convert(const geo::ProjectionPtr& from, const geo::ProjectionPtr& to, const geo::DoublePointPtr& p);
    // Callers hold the API lock until their conversions are done: the converter is process-wide.
    virtual void setNativeProjections(const geo::ProjectionPtr& from, const geo::ProjectionPtr& to);
    // Projected units per degree of longitude at the view's centre; 1.0 without a projection.
    virtual double getUnitsPerDegree();

    // The whole globe, -180 .. 180 by -90 .. 90, made once.
    TOLV_STATIC_FIELD(const geo::DoubleGeometryPtr, validArea, longitudeBand(90.0))

    double pixelsPerUnit = 1.0;
    double correction = 1.0;
    geo::AffineMatrixPtr matrix;
    geo::AffineMatrixPtr inverseMatrix;
    QUOR_Point* nativePoint;

protected:
    void generalizeAcross(const geo::DoubleGeometryPtr& src, const geo::DoubleGeometryPtr& dst) override;
    bool transformsShapesInPlace() override;
    // An instance test for DoubleGeometry on the shape object.
    bool readsShapeDirectly(const geo::shape::ShapePtr& s) override;

private:
    static QUOR_Point* newEnginePoint();
    // One pixel of generalisation, in projected units, times generalizationPixels.
    double nativeTolerance() const;
    // The point (x, y) of the input projection, read back in the output projection.
    void convertThrough(double& x, double& y);
    // Sets one side of the converter; a rejected definition is logged once per text.
    void selectProjection(bool (*setter)(const char*), const geo::ProjectionPtr& p);

    // Definitions the converter refused, each logged once.
    std::set<std::string> rejectedDefinitions_;
};

}  // namespace com::kest::map::tarnel::layout::street::transform
