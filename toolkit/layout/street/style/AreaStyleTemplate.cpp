#include "toolkit/layout/street/style/AreaStyleTemplate.h"

#include <cmath>

#include "toolkit/layout/street/width/WidthFunctionFactory.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr key(const char* s) { return lang::String::fromUTF8(s); }

}  // namespace

AreaStyleTemplate::~AreaStyleTemplate() = default;

void AreaStyleTemplate::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    fillColor = SDFUtil::getColor(node, key("fillColor"), render::RenderColorPtr());
    borderColor = SDFUtil::getColor(node, key("borderColor"), render::RenderColorPtr());
    shadowColor = SDFUtil::getColor(node, key("shadowColor"), render::RenderColorPtr());
    if (!borderColor.isNull()) {
        lang::StringPtr text = node->getString(key("borderWidth"), lang::StringPtr());
        if (text.isNull()) text = node->getString(key("borderWidthFunction"), lang::StringPtr());
        if (!text.isNull()) borderWidthFunction = width::WidthFunctionFactory::create(text);
        borderDashDistance = node->getDouble(key("borderDashDistance"), 0.0);
    }
    if (!shadowColor.isNull()) {
        shadowOffsetX = node->getDouble(key("shadowOffsetX"), 1.0);
        shadowOffsetY = node->getDouble(key("shadowOffsetY"), 1.0);
        shadowShiftGeometry = node->getBoolean(key("shadowShiftGeometry"), false);
    }
    const ::com::kest::sdf::SDFNodePtr symbol = node->getNode(key("symbol"), ::com::kest::sdf::SDFNodePtr());
    symbolTemplate = symbol.isNull() ? SymbolStyleTemplatePtr() : SymbolStyleTemplatePtr(new SymbolStyleTemplate(symbol, locator));
}

void AreaStyleTemplate::loadResources() {
    if (!symbolTemplate.isNull()) symbolTemplate->loadResources();
}

void AreaStyleTemplate::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) {
    if (!symbolTemplate.isNull()) symbolTemplate->setResourcesLoadedListener(listener);
}

void AreaStyleTemplate::fillStyle(const transform::DrawPointTransformationPtr& transformation,
                                  const AreaStylePtr& style) {
    transform::DrawPointTransformation& t = *transformation;
    AreaStyle& record = *style;
    record.borderColor = borderColor;
    record.fillColor = fillColor;
    record.borderWidth = borderWidthFunction.isNull() ? t.getDensityZoom() : borderWidthFunction->getWidth(t.scaledPpu);
    if (!shadowColor.isNull()) {
        const double m = t.getPixelsPerMeter();
        record.shadowColor = shadowColor;
        record.shadowDx = shadowOffsetX * m;
        record.shadowDy = shadowOffsetY * m;
        record.shadowShiftGeometry = shadowShiftGeometry;
        const double length = std::sqrt(record.shadowDx * record.shadowDx + record.shadowDy * record.shadowDy);
        if (length > 0 && length < 1) {
            record.shadowDx /= length;
            record.shadowDy /= length;
        }
    } else {
        record.shadowColor = nullptr;
        record.shadowDx = 0.0;
        record.shadowDy = 0.0;
        record.shadowShiftGeometry = false;
    }
    record.borderDashDistance = borderDashDistance;
    if (!symbolTemplate.isNull()) {
        symbolTemplate->fillStyle(transformation, style);
    } else {
        record.painter.reset();
    }
}

double AreaStyleTemplate::getClipMargin(const transform::DrawPointTransformationPtr& transformation) {
    transform::DrawPointTransformation& t = *transformation;
    double v = borderWidthFunction.isNull() ? 0.0 : borderWidthFunction->getWidth(t.scaledPpu);
    if (!shadowColor.isNull()) {
        const double m = t.getPixelsPerMeter();
        const double dx = shadowOffsetX * m;
        const double dy = shadowOffsetY * m;
        if (dx > v) v = dx;
        if (dy > v) v = dy;
    }
    return v + 1.0;
}

TOLV_REGISTER_CLASS_AT_LOAD(AreaStyleTemplate)

}  // namespace com::kest::map::tarnel::layout::street::style
