#include "toolkit/layout/svg/VectorImage.h"

#include <cmath>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/geo/PooledGeometry.h"

namespace com::kest::map::tarnel::layout::svg {

namespace lang = java::lang;
using ::com::kest::map::tarnel::geo::AffineMatrix;
using ::com::kest::map::tarnel::geo::AffineMatrixPtr;
using ::com::kest::map::tarnel::geo::BoundingBox;
using ::com::kest::map::tarnel::geo::BoundingBoxPtr;
using ::com::kest::map::tarnel::geo::DoubleGeometry;
using ::com::kest::map::tarnel::geo::DoubleGeometryPtr;
using ::com::kest::map::tarnel::geo::PooledGeometry;
using ::com::kest::map::tarnel::geo::DoublePoint;
using ::com::kest::map::tarnel::geo::DoublePointPtr;
using ::com::kest::map::tarnel::feature::FeaturePtr;
using ::com::kest::map::tarnel::render::RenderContextPtr;
using ::com::kest::map::tarnel::render::RenderEnginePtr;

VectorImage::VectorImage()
    : boundingBox(new BoundingBox()), referencePoint(new DoublePoint()), elements(new java::util::Vector()) {}

VectorImage::~VectorImage() = default;

void VectorImage::init(const ::com::kest::sdf::SDFNodePtr&, const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr&) {}

BoundingBoxPtr VectorImage::getBoundingBox(const FeaturePtr&) { return boundingBox; }

DoublePointPtr VectorImage::getReferencePoint(const FeaturePtr&) { return referencePoint; }

void VectorImage::setBoundingBox(double x, double y, double width, double height) {
    boundingBox->x = x;
    boundingBox->y = y;
    boundingBox->width = width;
    boundingBox->height = height;
}

void VectorImage::setReferencePoint(double x, double y) {
    referencePoint->x = x;
    referencePoint->y = y;
}

void VectorImage::addElement(const VectorDrawElementPtr& element) { elements->addElement(element); }

void VectorImage::paint(const RenderContextPtr&, const RenderEnginePtr& engine, const FeaturePtr&,
                        const AffineMatrixPtr& matrix) {
    const double s = matrix->getScale();
    engine->setLineCap(1);
    const PooledGeometry scratch;
    const DoubleGeometryPtr& g = scratch.geometry;
    const std::int32_t count = elements->size();
    for (std::int32_t i = 0; i < count; ++i) {
        const VectorDrawElementPtr element(elements->elementAt(i));
        g->set(element, 0, element->size);
        matrix->transform(g);
        if (!element->fillColor.isNull()) {
            engine->setFillRule(element->fillRule);
            engine->setColor(element->fillColor);
            engine->renderGeometry(g);
        }
        if (!element->strokeColor.isNull()) {
            g->areasToLines();
            engine->setColor(element->strokeColor);
            engine->setPolylineWidth(element->strokeWidth * s);
            engine->renderGeometry(g);
        }
    }
}

void VectorImage::paint(const RenderContextPtr& context, const RenderEnginePtr& engine, const FeaturePtr& feature,
                        double x, double y, double size, double angle) {
    const double m = boundingBox->width > boundingBox->height ? boundingBox->width : boundingBox->height;
    // A degenerate box gives no size factor: nothing is drawn and the engine is left alone.
    if (!(m > 0.0) || !std::isfinite(m)) return;
    const double k = size / m;
    const AffineMatrixPtr matrix(new AffineMatrix());
    matrix->translate(x, y);
    if (angle != 0.0) matrix->rotate(angle);
    matrix->scale(k, k);
    matrix->translate(-referencePoint->x, -referencePoint->y);
    paint(context, engine, feature, matrix);
}

TOLV_REGISTER_CLASS_AT_LOAD(VectorImage)

}  // namespace com::kest::map::tarnel::layout::svg
