#pragma once
// A scale bar over the finished frame: four equal segments standing for a round ground distance
// in metric or imperial units, with the distance written above it. Its screen area is reserved
// against map labels before they are placed.
#include <cstdint>

#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(ScaleBarLayer, MapLayerPtr);
class ScaleBarLayer : public java::lang::Extends<ScaleBarLayer, MapLayer> {
    TOLV_CLASS(ScaleBarLayer, "com.kest.map.tarnel.layout.street.top.ScaleBarLayer", Default)
public:
    ScaleBarLayer();
    ScaleBarLayer(const ScaleBarLayer&) = default;
    ~ScaleBarLayer() override;

    // MapLayer's keys, then the bar's; every absent key keeps the current value, and so does a
    // word key (anchors, units) holding an unknown word.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // Nothing when the view cannot measure itself (pixels per metre not positive or not finite)
    // or the round length is below a millimetre. The engine's transformation is put back on
    // every way out.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    // The longest allowed bar and the text strip above it, whatever the current scale.
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const labeling::LabelMatcherPtr& matcher) override;

    virtual void setUnits(std::int32_t u);
    virtual void setHorizontalIndent(double indent);
    virtual void setVerticalIndent(double indent);
    // `width`, or less when that would cover more than maxHorizontalRatio percent of the view.
    virtual double getMaxBarWidth(const TransformationPtr& transformation);

    double height = 6.0;
    double width = 200.0;
    render::RenderFontPtr font;
    double horizontalIndent = 10.0;
    double verticalIndent = 10.0;
    double maxHorizontalRatio = 100.0;
    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    render::RenderColorPtr textShadowColor;
    render::RenderColorPtr scaleBorderColor;
    render::RenderColorPtr scaleFillColor;
    std::int32_t textShadowXOffset = 1;
    std::int32_t textShadowYOffset = 1;
    // -1 left, 0 centre, 1 right.
    std::int32_t horizontalAnchor = -1;
    // -1 top, 0 centre, 1 bottom.
    std::int32_t verticalAnchor = 1;
    // 0 metric, 1 yards and miles, 2 feet and miles.
    std::int32_t units = 0;

private:
    // The bar's top left corner for a bar of the given length inside the engine's bounds.
    void barOrigin(const EnginePtr& engine, double length, double ascent, double& x0, double& y0) const;
};

}  // namespace com::kest::map::tarnel::layout::street::top
