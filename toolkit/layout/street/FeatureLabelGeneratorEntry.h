#pragma once
// One label generator entry of a feature layer: the label text template, the generator it feeds
// (resolved by name on first use), the scales it is used at and its rank among the layer's
// entries. A copy shares every reference.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureStringFactory.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/layout/labeling/LabelGenerator.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FeatureLabelGeneratorEntry, java::lang::ObjectPtr);
class FeatureLabelGeneratorEntry : public java::lang::Extends<FeatureLabelGeneratorEntry, java::lang::Object> {
    TOLV_CLASS(FeatureLabelGeneratorEntry, "com.kest.map.tarnel.layout.street.FeatureLabelGeneratorEntry", None)
public:
    // "key" (the template "${" + key + "}") or the required "text", the required "generator",
    // "visibility" and "priority" (0).
    explicit FeatureLabelGeneratorEntry(const ::com::kest::sdf::SDFNodePtr& node);
    // For layers set up in code: already resolved, no name, always visible, priority 0.
    FeatureLabelGeneratorEntry(const java::lang::StringPtr& pattern, const labeling::LabelGeneratorPtr& resolved);
    FeatureLabelGeneratorEntry(const FeatureLabelGeneratorEntry&) = default;
    ~FeatureLabelGeneratorEntry() override;

    // True without a visibility interval, else whether it holds ppu.
    virtual bool isVisible(double ppu);

    feature::FeatureStringFactoryPtr textFactory;
    java::lang::StringPtr generatorName;
    labeling::LabelGeneratorPtr generator;
    geo::IntervalPtr visibility;
    std::int32_t priority = 0;
};

}  // namespace com::kest::map::tarnel::layout::street
