#pragma once
// A point symbol drawn from a vector image through an affine transformation: the anchor (in the
// drawing's units) lands on the position, the drawing scaled by the size and rotated by the angle.
// The matrix and the scratch objects of the box computations are rewritten on every call, by
// the painting thread only; nothing is allocated per call.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/street/symbol/SymbolPainter.h"
#include "toolkit/layout/svg/VectorImage.h"

namespace com::kest::map::tarnel::layout::street::symbol {

TOLV_DECLARE_PTR(SymbolPainterVector, java::lang::ObjectPtr);
class SymbolPainterVector
    : public java::lang::Extends<SymbolPainterVector, java::lang::Object, SymbolPainter> {
    TOLV_CLASS(SymbolPainterVector, "com.kest.map.tarnel.layout.street.symbol.SymbolPainterVector", Default)
public:
    // Anchor (0, 0), no image, the identity.
    SymbolPainterVector();
    // Shares the very anchor point, image and matrix.
    SymbolPainterVector(const SymbolPainterVector&) = default;
    ~SymbolPainterVector() override;

    // Nothing to read: the image is given with setVectorImage.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Without an image these three throw NullPointerException.
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
               const feature::FeaturePtr& feature, double x, double y, double size, double angle) override;
    // The box enclosing the four transformed corners of the image's box.
    void getBoundingBox(const render::RenderContextPtr& context, const feature::FeaturePtr& feature, double x, double y,
                        double size, double angle, const geo::BoundingBoxPtr& out) override;
    // That box grown by a positive tolerance on every side, edges included.
    bool contains(const render::RenderContextPtr& context, const feature::FeaturePtr& feature, double x, double y,
                  double size, double angle, double px, double py, double tolerance) override;
    void loadResources() override;
    void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) override;

    virtual void setVectorImage(const svg::VectorImagePtr& image);
    virtual void setAnchor(double ax, double ay);
    // transformation := drawing point (u, v) to (x, y) + size * R(angle) * ((u, v) - anchor).
    virtual void computeTransformation(const feature::FeaturePtr& feature, double x, double y, double size,
                                       double angle);

    geo::DoublePointPtr anchor;
    svg::VectorImagePtr vectorImage;
    geo::AffineMatrixPtr transformation;

private:
    // The transformed image box in box.
    void transformedBox(const feature::FeaturePtr& feature, double x, double y, double size, double angle,
                        const geo::BoundingBoxPtr& box);

    geo::PerspectiveMatrixPtr boxMatrix;
    geo::BoundingBoxPtr hitBox;
};

}  // namespace com::kest::map::tarnel::layout::street::symbol
