#pragma once
// A feature pattern with a spatial region, a scale and a smallest feature size: what a view asks
// for. ppu (pixels per map unit) and precision travel with it for the loaders; matching ignores
// them. matches writes the selector's scratch box, so one selector is matched by one thread at a
// time.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/FeaturePattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureSelector, FeaturePatternPtr);
class FeatureSelector : public java::lang::Extends<FeatureSelector, FeaturePattern> {
    TOLV_CLASS(FeatureSelector, "com.kest.map.tarnel.feature.FeatureSelector", None)
public:
    // The pattern defaults, no region, sizes 0, ppu and precision Double::MAX_VALUE.
    FeatureSelector();
    // As () and then set: the region is copied box by box.
    explicit FeatureSelector(const FeatureSelectorPtr& other);
    // Shares the region, the spare region and the scratch box with the source.
    FeatureSelector(const FeatureSelector&) = default;
    ~FeatureSelector() override;

    // The pattern text, then the lines "  boundingbox = ", "  ppu = ", "  precision = ",
    // "  min_bb_width = " and "  min_bb_height = " with their values.
    java::lang::StringPtr toString() override;

    using FeaturePattern::set;
    // The pattern part, the region (copied into this selector's own) and the four numbers.
    virtual void set(const FeatureSelectorPtr& other);
    // Null drops the region into the spare; otherwise this selector's own region (the spare
    // taken back, or a new one) takes r's boxes. r itself is never kept.
    virtual void setBoundingBox(const geo::BoundingRegionPtr& r);
    // The pattern, then the feature's box against the minimum sizes (equal passes) and the
    // region (touching counts). A feature without shape has the empty box and fails.
    bool matches(const FeaturePtr& feature) override;

    // Kept for reuse after the region was dropped.
    geo::BoundingRegionPtr spareRegion;
    // Null: no spatial condition.
    geo::BoundingRegionPtr boundingbox;
    double min_bb_width = 0.0;
    double min_bb_height = 0.0;
    double ppu = java::lang::Double::MAX_VALUE;
    double precision = java::lang::Double::MAX_VALUE;
    // Scratch space of matches.
    geo::BoundingBoxPtr featureBox;
};

}  // namespace com::kest::map::tarnel::feature
