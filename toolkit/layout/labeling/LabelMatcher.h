#pragma once
// Decides which labels of a frame are shown: first come, first served. Constraints are areas no
// label may cover; a candidate is accepted when it lies inside the view box and conflicts with no
// constraint and, with its generator's spacing, with no accepted label. Painting thread only.
#include <cstdint>

#include "toolkit/geo/BoundingBox.h"
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/labeling/LabelConstraint.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::layout::labeling {

TOLV_DECLARE_PTR(LabelMatcher, java::lang::ObjectPtr);
class LabelMatcher : public java::lang::Extends<LabelMatcher, java::lang::Object> {
    TOLV_CLASS(LabelMatcher, "com.kest.map.tarnel.layout.labeling.LabelMatcher", Default)
public:
    // Empty buffers, no view box, then reset.
    LabelMatcher();
    // Shares both buffers, the view box and the spare label.
    LabelMatcher(const LabelMatcher&) = default;
    ~LabelMatcher() override;

    // "LabelMatcher:\n  labels=" labels "\n  constraints=" constraints.
    java::lang::StringPtr toString() override;

    // Drops both buffers; the matcher is not used afterwards.
    virtual void dispose();
    // Constraints back to the pool, both lists emptied. Labels are not pooled.
    virtual void reset();
    // Kept by reference; null means no view-box test.
    virtual void setViewBox(const geo::BoundingBoxPtr& box);
    // Whether a plain box may be occupied: no spacing, testCount unchanged.
    virtual bool isFree(const geo::BoundingBoxPtr& box);
    virtual bool isPlaceable(const LabelPtr& label);
    virtual void addConstraint(const LabelConstraintPtr& constraint);
    // Untested.
    virtual void addLabel(const LabelPtr& label);
    // Offers the generator's candidates until one fits; at most one accepted, finish called once.
    virtual bool placeLabel(const LabelGeneratorPtr& generator);
    // Constraints red, labels blue, the view box green.
    virtual void paintDebug(const render::RenderEnginePtr& engine);
    // In order of acceptance; clears testCount.
    virtual void paintLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine);

    util::buffer::ObjectBufferPtr constraints;
    util::buffer::ObjectBufferPtr labels;
    geo::BoundingBoxPtr viewBox;
    LabelPtr spareLabel;
    std::int32_t testCount = 0;
};

}  // namespace com::kest::map::tarnel::layout::labeling
