#include "toolkit/layout/street/top/IconLayer.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = java::lang;

namespace {
lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }
}  // namespace

IconLayer::IconLayer() : matcher(new style::SymbolStyleMatcher()), style(new style::SymbolStyle()) {}

IconLayer::~IconLayer() = default;

void IconLayer::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    matcher->init(config, locator);
    matcher->setResourcesLoadedListener(util::ResourcesLoadedListenerPtr(this));
    horizontalMargin = config->getDouble(text("horizontalMargin"), horizontalMargin);
    verticalMargin = config->getDouble(text("verticalMargin"), verticalMargin);
}

void IconLayer::removeAllMapLayerChangedListeners() {
    matcher->setResourcesLoadedListener(util::ResourcesLoadedListenerPtr());
    MapLayer::removeAllMapLayerChangedListeners();
}

void IconLayer::prepareLoad(const TransformationPtr&) { matcher->loadResources(); }

double IconLayer::placeCoordinate(double viewExtent, double, double margin) {
    return margin >= 0.0 ? margin : viewExtent + margin;
}

void IconLayer::paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                               const TransformationPtr& transformation) {
    matcher->fillStyle(feature::FeaturePtr(), transformation, style);
    if (style->painter.isNull()) return;
    const geo::BoundingBoxPtr b = transformation->getTargetBox();
    const double x = placeCoordinate(b->width, style->size, horizontalMargin);
    const double y = placeCoordinate(b->height, style->size, verticalMargin);
    style->painter->paint(context, engine, feature::FeaturePtr(), x, y, style->size, 0.0);
}

void IconLayer::prepareLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                              const labeling::LabelMatcherPtr&) {}

TOLV_REGISTER_CLASS_AT_LOAD(IconLayer)

}  // namespace com::kest::map::tarnel::layout::street::top
