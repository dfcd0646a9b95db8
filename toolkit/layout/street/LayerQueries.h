#pragma once
// What the line and area layers share for selecting and hit-testing features: the selector limits
// of a drawing precision, the layer's selectors narrowed to a screen square, and the two answers
// of a hit test.
#include <cstdint>

#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"

namespace com::kest::map::tarnel::layout::street {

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
