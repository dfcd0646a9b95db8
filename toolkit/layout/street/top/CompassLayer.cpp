#include "toolkit/layout/street/top/CompassLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "toolkit/layout/labeling/UntransformedDrawing.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = java::lang;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

// The view's rotation lies in [0, 2 pi): a slight turn to the left is just below 2 pi.
bool pointsNorth(double rotation) {
    return std::fabs(rotation) <= 0.01 || std::fabs(rotation - 2.0 * std::numbers::pi) <= 0.01;
}

}  // namespace

CompassLayer::CompassLayer() : matrix(new geo::AffineMatrix()) {}

CompassLayer::~CompassLayer() = default;

void CompassLayer::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    const svg::SVGImagePtr drawing(new svg::SVGImage());
    drawing->init(config, locator);
    image = drawing;
    marginX = config->getDouble(text("marginX"), marginX);
    marginY = config->getDouble(text("marginY"), marginY);
    size = config->getDouble(text("size"), size);
    showIfNorth = config->getBoolean(text("showIfNorth"), showIfNorth);
}

void CompassLayer::paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                                  const TransformationPtr& transformation) {
    prepareEngine(context, engine, transformation);
    const labeling::UntransformedDrawing screen(*engine);
    const double r = transformation->getRotation();
    if ((!showIfNorth && pointsNorth(r)) || image.isNull()) return;
    const geo::BoundingBoxPtr box = image->getBoundingBox(feature::FeaturePtr());
    const double larger = box->width > box->height ? box->width : box->height;
    if (!(larger > 0.0) || !std::isfinite(larger)) return;
    const double s = size / larger;
    const geo::BoundingBoxPtr b = engine->getBounds();
    const double cx = marginX >= 0.0 ? b->x + marginX : b->x + b->width + marginX;
    const double cy = marginY >= 0.0 ? b->y + marginY : b->y + b->height + marginY;
    const geo::DoublePointPtr reference = image->getReferencePoint(feature::FeaturePtr());
    matrix->setIdentity();
    matrix->translate(cx, cy);
    matrix->rotate(r);
    matrix->scale(s, s);
    matrix->translate(-reference->x, -reference->y);
    image->paint(context, engine, feature::FeaturePtr(), matrix);
}

void CompassLayer::prepareLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                                 const labeling::LabelMatcherPtr&) {}

TOLV_REGISTER_CLASS_AT_LOAD(CompassLayer)

}  // namespace com::kest::map::tarnel::layout::street::top
