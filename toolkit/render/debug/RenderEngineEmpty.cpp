#include "toolkit/render/debug/RenderEngineEmpty.h"

#include "toolkit/render/debug/DeviceFreeMetrics.h"

namespace com::kest::map::tarnel::render::debug {

namespace lang = java::lang;

RenderEngineEmpty::RenderEngineEmpty() = default;
RenderEngineEmpty::~RenderEngineEmpty() = default;

void RenderEngineEmpty::setColor(const RenderColorPtr&) {}
void RenderEngineEmpty::setFont(const RenderFontPtr&) {}
double RenderEngineEmpty::getFontAscent() { return metrics::kAscent; }
double RenderEngineEmpty::getFontDescent() { return metrics::kDescent; }
double RenderEngineEmpty::getFontWidth(const lang::StringPtr& text) { return metrics::widthOf(text); }
double RenderEngineEmpty::getFontWidth(char16_t) { return metrics::kAdvance; }
void RenderEngineEmpty::clear() {}
void RenderEngineEmpty::renderLine(double, double, double, double) {}
void RenderEngineEmpty::renderRectangle(double, double, double, double) {}
void RenderEngineEmpty::renderFilledRectangle(double, double, double, double) {}
void RenderEngineEmpty::renderEllipse(double, double, double, double) {}
void RenderEngineEmpty::renderFilledEllipse(double, double, double, double) {}
void RenderEngineEmpty::renderRoundRect(double, double, double, double, double, double) {}
void RenderEngineEmpty::renderFilledRoundRect(double, double, double, double, double, double) {}
void RenderEngineEmpty::renderString(const lang::StringPtr&, double, double) {}
void RenderEngineEmpty::renderStringBorder(const lang::StringPtr&, double, double) {}
void RenderEngineEmpty::renderRotatedString(const lang::StringPtr&, double, double, double) {}
void RenderEngineEmpty::renderRotatedStringBorder(const lang::StringPtr&, double, double, double) {}
void RenderEngineEmpty::renderGeometry(const geo::DoubleGeometryPtr&) {}
void RenderEngineEmpty::renderGeometryOutline(const geo::DoubleGeometryPtr&) {}
void RenderEngineEmpty::renderImage(const RenderImagePtr&, double, double) {}

void RenderEngineEmpty::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    RenderEngine::init(config, locator);
    metrics::configureSize(*this, config);
}

TOLV_REGISTER_CLASS_AT_LOAD(RenderEngineEmpty)

}  // namespace com::kest::map::tarnel::render::debug
