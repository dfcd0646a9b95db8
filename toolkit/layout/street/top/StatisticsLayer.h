#pragma once
// Seven lines of view figures at the top left, for looking at what the view does.
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(StatisticsLayer, MapLayerPtr);
class StatisticsLayer : public java::lang::Extends<StatisticsLayer, MapLayer> {
    TOLV_CLASS(StatisticsLayer, "com.kest.map.tarnel.layout.street.top.StatisticsLayer", Default)
public:
    StatisticsLayer();
    StatisticsLayer(const StatisticsLayer&) = default;
    ~StatisticsLayer() override;

    // "textColor" and "textBorderColor"; the font is fixed.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // With the engine's transformation as it finds it.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;

    // The halo when a border colour is set, then the text.
    virtual void drawText(const EnginePtr& engine, const TransformationPtr& transformation,
                          const java::lang::StringPtr& text, double x, double y);

    render::RenderFontPtr font;
    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
};

}  // namespace com::kest::map::tarnel::layout::street::top
