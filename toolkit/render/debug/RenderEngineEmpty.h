#pragma once
// An engine that draws nothing and answers font metrics with fixed numbers (ascent 10, descent 2,
// 7 per character), so that layout, labelling and loading run without a display. Colours and
// fonts are not stored.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/RenderEngine.h"

namespace com::kest::map::tarnel::render::debug {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderEngineEmpty, RenderEnginePtr);
class RenderEngineEmpty : public java::lang::Extends<RenderEngineEmpty, RenderEngine> {
    TOLV_CLASS(RenderEngineEmpty, "com.kest.map.tarnel.render.debug.RenderEngineEmpty", Default)
public:
    RenderEngineEmpty();
    RenderEngineEmpty(const RenderEngineEmpty&) = default;
    ~RenderEngineEmpty() override;

    using RenderEngine::toString;

    void setColor(const RenderColorPtr& c) override;
    void setFont(const RenderFontPtr& f) override;
    double getFontAscent() override;
    double getFontDescent() override;
    double getFontWidth(const java::lang::StringPtr& text) override;
    double getFontWidth(char16_t c) override;
    void clear() override;
    void renderLine(double x1, double y1, double x2, double y2) override;
    void renderRectangle(double x, double y, double width, double height) override;
    void renderFilledRectangle(double x, double y, double width, double height) override;
    void renderEllipse(double x, double y, double width, double height) override;
    void renderFilledEllipse(double x, double y, double width, double height) override;
    void renderRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) override;
    void renderFilledRoundRect(double x, double y, double width, double height, double arcWidth,
                               double arcHeight) override;
    void renderString(const java::lang::StringPtr& text, double x, double y) override;
    void renderStringBorder(const java::lang::StringPtr& text, double x, double y) override;
    void renderRotatedString(const java::lang::StringPtr& text, double x, double y, double angle) override;
    void renderRotatedStringBorder(const java::lang::StringPtr& text, double x, double y, double angle) override;
    void renderGeometry(const geo::DoubleGeometryPtr& g) override;
    void renderGeometryOutline(const geo::DoubleGeometryPtr& g) override;
    void renderImage(const RenderImagePtr& image, double x, double y) override;

    // "renderHeight" and "renderWidth" (500 each by default) as the bounds.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
};

}  // namespace com::kest::map::tarnel::render::debug
