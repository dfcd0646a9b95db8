#pragma once
// A fixed text box over the map, possibly of several lines, with an area reserved against labels
// that the configuration gives independently of the text.
#include <cstdint>

#include "toolkit/geo/BoundingBox.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(TextLayer, MapLayerPtr);
class TextLayer : public java::lang::Extends<TextLayer, MapLayer> {
    TOLV_CLASS(TextLayer, "com.kest.map.tarnel.layout.street.top.TextLayer", Default)
public:
    TextLayer();
    TextLayer(const TextLayer&) = default;
    ~TextLayer() override;

    // "text" and "font" are required; a backslash-n in the text is a line break.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // Box, then the non-empty lines, with the engine's transformation as it finds it.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    // The area of freeX, freeY, freeDX, freeDY.
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const labeling::LabelMatcherPtr& matcher) override;

    java::lang::StringPtr text;
    render::RenderFontPtr font;
    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    render::RenderColorPtr textShadowColor;
    std::int32_t textShadowXOffset = 1;
    std::int32_t textShadowYOffset = 1;
    render::RenderColorPtr fillColor;
    render::RenderColorPtr borderColor;
    std::int32_t textMargin = 5;
    double posX = 0.0;
    double posY = 0.0;
    double freeX = 0.0;
    double freeY = 0.0;
    double freeDX = 0.0;
    double freeDY = 0.0;
    geo::BoundingBoxPtr textBox;
};

}  // namespace com::kest::map::tarnel::layout::street::top
