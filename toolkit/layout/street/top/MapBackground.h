#pragma once
// The area the view's projection can show, filled with one colour under everything else.
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(MapBackground, MapLayerPtr);
class MapBackground : public java::lang::Extends<MapBackground, MapLayer> {
    TOLV_CLASS(MapBackground, "com.kest.map.tarnel.layout.street.top.MapBackground", Default)
public:
    MapBackground();
    MapBackground(const MapBackground&) = default;
    ~MapBackground() override;

    // "color" is required.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // Before the group's level passes, in every draw group the layer is in.
    void paintStart(const ContextPtr& context, const EnginePtr& engine,
                    const TransformationPtr& transformation) override;

    render::RenderColorPtr color;
    geo::DoubleGeometryPtr geometry;
};

}  // namespace com::kest::map::tarnel::layout::street::top
