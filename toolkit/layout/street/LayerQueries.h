#pragma once
// What the line and area layers share for selecting, drawing and hit-testing features: the
// selector limits of a drawing precision, the dash pattern of a stroke, the layer's selectors
// narrowed to a screen square, and the two answers of a hit test.
#include <cmath>
#include <cstdint>

#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/geo/PooledGeometry.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"

namespace com::kest::map::tarnel::layout::street {

// The clip margin of a feature layer before its style set-up has run.
constexpr double kClipMarginBeforeStyle = 50.0;

// The kind of the two points that hand a symbol's screen box (x, y, then width, height) to a
// label generator.
constexpr std::int32_t kKindSymbolBox = 10;

// The segment length handed to the engine for a dash distance on a line of the given width, or 0
// when the line is drawn solid: a pattern repeating within less than a pixel cannot be seen (and
// would cut a line into pieces without bound), and a non-finite or negative one has no pieces.
inline double dashSegmentLength(double dashDistance, double width) {
    const double length = dashDistance * width;
    return dashDistance > 0.0 && length >= 1.0 && std::isfinite(length) ? length : 0.0;
}

// Without a context the map stands still.
inline bool isMoving(const render::RenderContextPtr& context) { return !context.isNull() && context->isMoving(); }

// Lends a pooled geometry to a layer's field for the length of a pass; the field is null again
// afterwards.
class LentGeometry {
public:
    explicit LentGeometry(geo::DoubleGeometryPtr& field) : field_(field) { field_ = pooled_.geometry; }
    ~LentGeometry() { field_ = geo::DoubleGeometryPtr(); }
    LentGeometry(const LentGeometry&) = delete;
    LentGeometry& operator=(const LentGeometry&) = delete;

private:
    geo::DoubleGeometryPtr& field_;
    geo::PooledGeometry pooled_;
};

// Sets a layer's draw slot back to -1 when a pass ends, however it ends.
class DrawSlotReset {
public:
    explicit DrawSlotReset(std::int32_t& slot) : slot_(slot) {}
    ~DrawSlotReset() { slot_ = -1; }
    DrawSlotReset(const DrawSlotReset&) = delete;
    DrawSlotReset& operator=(const DrawSlotReset&) = delete;

private:
    std::int32_t& slot_;
};

// Smallest box minWidth pixels at the view's detail, precision the view's quality over
// drawPrecision. Nothing without a view.
void limitSelector(const StreetMapLayerFeature::TransformationPtr& transformation,
                   const feature::FeatureSelectorPtr& selector, double minWidth, double drawPrecision);

// The layer's selectors for the view, each narrowed to the map region under the screen square
// of half side r around (x, y); null when the square has no map region.
StreetMapLayerFeature::SelectorsPtr selectorsAround(StreetMapLayerFeature& layer,
                                                    const StreetMapLayerFeature::TransformationPtr& transformation,
                                                    double x, double y, double r);

// The first hit, or null.
feature::FeaturePtr firstHit(const java::util::VectorPtr& hits);
// An enumeration of the hits, or null for none.
feature::FeatureEnumerationPtr enumerationOf(const java::util::VectorPtr& hits);

}  // namespace com::kest::map::tarnel::layout::street
