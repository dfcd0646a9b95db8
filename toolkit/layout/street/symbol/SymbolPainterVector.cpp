#include "toolkit/layout/street/symbol/SymbolPainterVector.h"

#include <cmath>

namespace com::kest::map::tarnel::layout::street::symbol {

SymbolPainterVector::SymbolPainterVector()
    : anchor(new geo::DoublePoint(0.0, 0.0)),
      transformation(new geo::AffineMatrix()),
      boxMatrix(new geo::PerspectiveMatrix()),
      hitBox(new geo::BoundingBox()) {}

SymbolPainterVector::~SymbolPainterVector() = default;

void SymbolPainterVector::init(const ::com::kest::sdf::SDFNodePtr&, const util::locator::StreamLocatorPtr&) {}

void SymbolPainterVector::setVectorImage(const svg::VectorImagePtr& image) { vectorImage = image; }

void SymbolPainterVector::setAnchor(double ax, double ay) {
    anchor->x = ax;
    anchor->y = ay;
}

void SymbolPainterVector::computeTransformation(const feature::FeaturePtr&, double x, double y, double size,
                                                double angle) {
    const double ax = anchor->x * size;
    const double ay = anchor->y * size;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    geo::AffineMatrix& m = *transformation;
    m.m0 = c * size;
    m.m1 = -(s * size);
    m.m2 = (x - c * ax) + s * ay;
    m.m3 = s * size;
    m.m4 = c * size;
    m.m5 = (y - c * ay) - s * ax;
}

void SymbolPainterVector::paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                                const feature::FeaturePtr& feature, double x, double y, double size, double angle) {
    computeTransformation(feature, x, y, size, angle);
    vectorImage->paint(context, engine, feature, transformation);
}

void SymbolPainterVector::transformedBox(const feature::FeaturePtr& feature, double x, double y, double size,
                                         double angle, const geo::BoundingBoxPtr& box) {
    computeTransformation(feature, x, y, size, angle);
    box->set(vectorImage->getBoundingBox(feature));
    // Four corners: under a rotation two opposite corners do not bound the result.
    boxMatrix->set(transformation);
    boxMatrix->transform(box);
}

void SymbolPainterVector::getBoundingBox(const render::RenderContextPtr&, const feature::FeaturePtr& feature, double x,
                                         double y, double size, double angle, const geo::BoundingBoxPtr& out) {
    transformedBox(feature, x, y, size, angle, out);
}

bool SymbolPainterVector::contains(const render::RenderContextPtr&, const feature::FeaturePtr& feature, double x,
                                   double y, double size, double angle, double px, double py, double tolerance) {
    transformedBox(feature, x, y, size, angle, hitBox);
    if (tolerance > 0) hitBox->grow(tolerance);
    return hitBox->contains(px, py);
}

void SymbolPainterVector::loadResources() {}

void SymbolPainterVector::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr&) {}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolPainterVector)

}  // namespace com::kest::map::tarnel::layout::street::symbol
