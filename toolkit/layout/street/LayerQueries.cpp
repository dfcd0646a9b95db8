#include "toolkit/layout/street/LayerQueries.h"

#include "toolkit/feature/FeatureEnumerationEnum.h"
#include "toolkit/geo/BoundingRegion.h"

namespace com::kest::map::tarnel::layout::street {

void limitSelector(const StreetMapLayerFeature::TransformationPtr& transformation,
                   const feature::FeatureSelectorPtr& selector, double minWidth, double drawPrecision) {
    if (transformation.isNull()) return;
    selector->min_bb_width = minWidth / transformation->detailPpu;
    selector->min_bb_height = minWidth / transformation->detailPpu;
    selector->precision = transformation->qualityPpu / drawPrecision;
}

StreetMapLayerFeature::SelectorsPtr selectorsAround(StreetMapLayerFeature& layer,
                                                    const StreetMapLayerFeature::TransformationPtr& transformation,
                                                    double x, double y, double r) {
    const geo::BoundingBoxPtr box(new geo::BoundingBox(x - r, y - r, 2 * r, 2 * r));
    const geo::BoundingRegionPtr region(new geo::BoundingRegion());
    if (!transformation->inverseTransform(box, region)) return StreetMapLayerFeature::SelectorsPtr();
    const StreetMapLayerFeature::SelectorsPtr chosen = layer.getSelectors(transformation);
    for (std::int32_t i = 0; i < chosen->length; ++i) {
        const feature::FeatureSelectorPtr selector = (*chosen)[i];
        if (selector->boundingbox.isNull()) {
            selector->setBoundingBox(region);
        } else {
            selector->boundingbox->intersect(region);
        }
    }
    return chosen;
}

feature::FeaturePtr firstHit(const java::util::VectorPtr& hits) {
    return hits.isNull() ? feature::FeaturePtr() : feature::FeaturePtr(hits->elementAt(0));
}

feature::FeatureEnumerationPtr enumerationOf(const java::util::VectorPtr& hits) {
    if (hits.isNull()) return feature::FeatureEnumerationPtr();
    return feature::FeatureEnumerationPtr(new feature::FeatureEnumerationEnum(hits->elements()));
}

}  // namespace com::kest::map::tarnel::layout::street
