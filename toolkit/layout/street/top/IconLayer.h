#pragma once
// One point symbol at a fixed screen place.
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/style/SymbolStyle.h"
#include "toolkit/layout/street/style/SymbolStyleMatcher.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(IconLayer, MapLayerPtr);
class IconLayer : public java::lang::Extends<IconLayer, MapLayer> {
    TOLV_CLASS(IconLayer, "com.kest.map.tarnel.layout.street.top.IconLayer", Default)
public:
    IconLayer();
    IconLayer(const IconLayer&) = default;
    ~IconLayer() override;

    // The symbol from the layer's own node (its "symbol" sub-node), the layer as the matcher's
    // resource listener, then the margins.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // Leaves the matcher first: the matcher holds the layer as its listener.
    void removeAllMapLayerChangedListeners() override;
    void prepareLoad(const TransformationPtr& transformation) override;
    // With the engine's transformation as it finds it.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    // Reserves nothing.
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const labeling::LabelMatcherPtr& matcher) override;

    // The margin from the near edge when >= 0, else from the far one; the icon's extent is not used.
    virtual double placeCoordinate(double viewExtent, double iconExtent, double margin);

    double horizontalMargin = 0.0;
    double verticalMargin = 0.0;
    style::SymbolStyleMatcherPtr matcher;
    style::SymbolStylePtr style;
};

}  // namespace com::kest::map::tarnel::layout::street::top
