#pragma once
// A north arrow: an SVG drawing at a fixed screen place, turned with the map.
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/svg/SVGImage.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(CompassLayer, MapLayerPtr);
class CompassLayer : public java::lang::Extends<CompassLayer, MapLayer> {
    TOLV_CLASS(CompassLayer, "com.kest.map.tarnel.layout.street.top.CompassLayer", Default)
public:
    CompassLayer();
    CompassLayer(const CompassLayer&) = default;
    ~CompassLayer() override;

    // A new drawing configured from the layer's own node, then the placement keys.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // The drawing's reference point at the compass centre, its larger side `size` long, turned
    // by the view's rotation; in screen pixels, the engine's transformation put back after.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    // Reserves nothing.
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const labeling::LabelMatcherPtr& matcher) override;

    svg::SVGImagePtr image;
    // From the left or top edge when >= 0, else from the right or bottom edge.
    double marginX = -25.0;
    double marginY = 25.0;
    double size = 32.0;
    // False hides the compass while the map points north.
    bool showIfNorth = true;
    geo::AffineMatrixPtr matrix;
};

}  // namespace com::kest::map::tarnel::layout::street::top
