#pragma once
// The view of the map: which part is shown, at which size and rotation, on which output box, and
// the transforms of points, buffers, boxes and shapes between map units and pixels. The
// projection itself is left to the variants; the fields are public because the painting code
// reads them directly.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/shape/Shape.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::layout::street::transform {

namespace java = ::tolv::base::java;
namespace geo = ::com::kest::map::tarnel::geo;

TOLV_DECLARE_PTR(DrawPointTransformation, java::lang::ObjectPtr);
class DrawPointTransformation
    : public java::lang::Extends<DrawPointTransformation, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(DrawPointTransformation, "com.kest.map.tarnel.layout.street.transform.DrawPointTransformation", None)
public:
    DrawPointTransformation();
    // The runtime's instance copy: numbers copied, member objects shared; copy() is the deep one.
    DrawPointTransformation(const DrawPointTransformation&) = default;
    ~DrawPointTransformation() override;

    using java::lang::Object::equals;

    virtual void setWorkGeometry(const geo::DoubleGeometryPtr& g);
    // A null engine is stored as it is: nothing is clipped from then on.
    virtual void setClippingEngine(const geo::alg::BBClippingEnginePtr& e);
    virtual geo::alg::BBClippingEnginePtr getClippingEngine();
    virtual geo::ProjectionPtr getProjection();
    virtual void setExtension(double margin, const geo::BoundingBoxPtr& extra);
    virtual void setMargin(double margin);
    // Without an engine only extendedTargetBox changes.
    virtual void setClipExtension(double d);
    virtual double getMagnification();
    virtual double getDensityMagnification();
    virtual double getDensityZoom();
    virtual void setDensity(double d);
    virtual void setMagnification(double m, double factor);
    virtual void setMagnification(double m);
    virtual bool allowsAffineTiles();
    virtual void setZoomFactor(double factor);
    virtual void setDetail(double d);
    virtual double getDetail();
    virtual void setQuality(double q);
    virtual double getQuality();
    virtual void setLimits(double minX, double minY, double maxX, double maxY, double minS, double maxS);
    virtual void setProjection(const geo::ProjectionPtr& p);
    virtual bool transform(const geo::DoublePointPtr& p) = 0;
    virtual bool transform(const geo::DoublePointPtr& source, const geo::DoublePointPtr& target);
    virtual DrawPointTransformationPtr copy();
    virtual bool transform(const geo::DoublePointBufferPtr& b) = 0;
    virtual bool inverseTransform(const geo::DoublePointPtr& p) = 0;
    virtual void inverseTransform(const geo::DoublePointBufferPtr& b) = 0;
    virtual void pan(double fx, double fy) = 0;
    virtual double computePixelsPerUnit() = 0;
    virtual bool toGeographic(const geo::DoublePointPtr& p);
    virtual void getValidArea(const geo::DoubleGeometryPtr& target);
    virtual bool transform(const geo::BoundingBoxPtr& b);
    virtual bool inverseTransform(const geo::BoundingBoxPtr& b, const geo::BoundingRegionPtr& target);
    virtual bool transform(const geo::DoublePointBufferPtr& source, const geo::DoublePointBufferPtr& target);
    virtual bool transformClipped(const geo::DoublePointBufferPtr& source, const geo::DoubleGeometryPtr& target,
                                  bool markEmptyParts);
    virtual bool transformClipped(const geo::DoublePointBufferPtr& source, const geo::DoubleGeometryPtr& target);
    // Without a clipping engine a shape that leaves the extended box is transformed, not clipped.
    virtual bool transformShape(const geo::shape::ShapePtr& s, const geo::DoubleGeometryPtr& target,
                                bool markEmptyParts);
    virtual bool transformShape(const geo::shape::ShapePtr& s, const geo::DoubleGeometryPtr& target);
    virtual void setScreenCenter(double cx, double cy);
    virtual geo::DoublePointPtr getScreenCenter();
    virtual void zoom(double factor);
    virtual void rotate(double turns);
    virtual void setDirection(double dx, double dy);
    virtual void setRotation(double r);
    virtual void setPosition(const geo::DoublePointPtr& p);
    virtual void setPosition(double x, double y);
    virtual bool setPosition(double x, double y, double sx, double sy);
    virtual bool setSizeAndRotation(double sx, double sy, double newSize, double newRotation);
    virtual bool zoomAndRotate(double sx, double sy, double factor, double turns);
    virtual void setView(double x, double y, double newSize);
    virtual void setView(const geo::DoublePointPtr& p, double newSize);
    virtual void showBox(const geo::BoundingBoxPtr& b, double boxMargin, double minS, double maxS);
    virtual void showBox(const geo::BoundingBoxPtr& b);
    virtual void setSize(const java::lang::StringPtr& s);
    virtual void setSize(double newSize, bool clamp);
    virtual void setSize(double newSize);
    virtual void setPixelsPerUnit(double v);
    virtual double getLongitudeDegreesPerMetre();
    virtual double getLatitudeDegreesPerMetre();
    virtual geo::DoublePointPtr getLeftCenter();
    virtual geo::DoublePointPtr getRightCenter();
    virtual geo::DoublePointPtr getTopCenter();
    virtual geo::DoublePointPtr getBottomCenter();
    // -1.0 or -2.0 when the left or the right edge point cannot be inverted.
    virtual double getMetresPerPixel();
    virtual void applySizeInMetres();
    virtual double toMetres(double units);
    virtual double toUnits(double metres);
    virtual void setSizeInMetres(double m);
    virtual double getSizeInMetres();
    virtual double getDistance(double x1, double y1, double x2, double y2);
    // Never throws: the numeric prefix of any text is a number, an empty one 0.
    virtual double parseSize(const java::lang::StringPtr& s);
    virtual void setOutput(double x, double y, double width, double height);
    virtual void setOutput(const geo::BoundingBoxPtr& b);
    virtual geo::BoundingBoxPtr getTargetBox();
    virtual geo::BoundingBoxPtr getExtendedTargetBox();
    virtual void setGeneralization(double pixels);
    virtual void update();
    virtual void updateScale();
    virtual bool containsScreenPoint(double x, double y);
    virtual geo::BoundingRegionPtr getSourceRegion();
    virtual geo::BoundingRegionPtr getExtendedSourceRegion();
    virtual geo::DoublePointPtr getPosition();
    virtual double getSize();
    virtual double getRotation();
    virtual double getInverseSize();
    virtual java::lang::StringPtr getViewText();
    virtual geo::DoublePointPtr getScreenCenterPoint();
    virtual bool isValid();
    virtual bool equals(const DrawPointTransformationPtr& other);
    virtual DrawPointTransformationPtr interpolate(const DrawPointTransformationPtr& other, double t);
    virtual void clampPosition();
    virtual void clampSize();
    virtual void copyFrom(const DrawPointTransformationPtr& other);
    virtual void getDrawMatrix(const geo::PerspectiveMatrixPtr& m);
    // The inverse of getMetresPerPixel, with its failure codes.
    virtual double getPixelsPerMeter();

    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    java::lang::StringPtr toString() override;

    double minSize = 1.0e-7;
    double maxSize = 360.0;
    double minPosX = -180.0;
    double minPosY = -90.0;
    double maxPosX = 180.0;
    double maxPosY = 90.0;
    double screenCenterX = 0.5;
    double screenCenterY = 0.5;
    geo::DoublePointPtr position;
    double size = 0.0;
    double rotation = 0.0;
    double magnification = 1.0;
    double density = 1.0;
    double zoomMagnification = 1.0;
    double detail = 1.0;
    double quality = 1.0;
    geo::BoundingRegionPtr sourceRegion;
    geo::BoundingBoxPtr targetBox;
    geo::DoublePointPtr screenCenterPoint;
    double generalizationPixels = 1.0;
    geo::alg::BBClippingEnginePtr clippingEngine;
    geo::ProjectionPtr projection;
    double ppu = -1.0;
    double scaledPpu = -1.0;
    double qualityPpu = -1.0;
    double detailPpu = -1.0;
    geo::DoubleGeometryPtr workGeometry;
    double maxOutputWidth;
    double maxOutputHeight;
    double maxOutputSize;
    geo::BoundingBoxPtr shapeBox;
    geo::BoundingRegionPtr extendedSourceRegion;
    geo::BoundingBoxPtr extendedTargetBox;
    double margin = 0.0;
    geo::BoundingBoxPtr extraBox;
    geo::DoublePointPtr workPoint;
    double generalizationTolerance = 0.0;

protected:
    // The area of all longitudes between -maxLatitude and maxLatitude, the variants' valid area.
    static geo::DoubleGeometryPtr longitudeBand(double maxLatitude);
    // Generalises a shape's geometry that crosses the extended box; the variants may narrow the
    // region the generaliser keeps exact.
    virtual void generalizeAcross(const geo::DoubleGeometryPtr& src, const geo::DoubleGeometryPtr& dst);
    // Whether transformShape transforms the generalised geometry where it is instead of into a
    // copy: same results, one copy less.
    virtual bool transformsShapesInPlace();
    // Whether transformShape reads the shape as the geometry itself rather than copying it out.
    virtual bool readsShapeDirectly(const geo::shape::ShapePtr& s);
    // For the matrix variants: the box form of the generaliser against the first box of
    // extendedSourceRegion, the plain form while that region is empty.
    void generalizeInFirstBox(const geo::DoubleGeometryPtr& src, const geo::DoubleGeometryPtr& dst);
    // For the matrix variants: m becomes screen centre, rotation, scale (sx, sy), minus position;
    // the result is its inverse.
    geo::AffineMatrixPtr buildViewMatrix(const geo::AffineMatrixPtr& m, double sx, double sy);
    // For the matrix variants: moves the view by fractions (fx east, fy north) of the output box.
    void panByOutput(double fx, double fy);
    // The short class name: the run-time name after its last ".".
    java::lang::StringPtr shortClassName();

private:
    // Writes the edge point (sx, sy) back to map units, null when that fails.
    geo::DoublePointPtr inverseOf(double sx, double sy);
    // extendedTargetBox from targetBox: extended by extraBox, then grown by margin.
    void rebuildExtendedTargetBox();
    // The four corners of b through the point transform in one direction; false on the first
    // failure, with out left as it was.
    bool cornersThrough(const geo::BoundingBoxPtr& b, bool inverse, double (&out)[4]);
    static void warn(const java::lang::StringPtr& text);
};

}  // namespace com::kest::map::tarnel::layout::street::transform
