#pragma once
// What every label generator shares: spacing distances, the duplicate rule, excluded texts and
// the fonts. Per feature a layer checks isAllowed, calls createLabels, then hands the generator
// to the matcher, which walks nextLabel and ends with finish. Painting thread only.
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/labeling/FontList.h"
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/labeling/LabelTag.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/render/RenderFont.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::layout::labeling {

TOLV_DECLARE_PTR(LabelGenerator, LabelTagPtr);
class LabelGenerator : public java::lang::Extends<LabelGenerator, LabelTag, util::sdf::Initializable> {
    TOLV_CLASS(LabelGenerator, "com.kest.map.tarnel.layout.labeling.LabelGenerator", None)
public:
    LabelGenerator();
    // Copies the distances, shares the excluded texts and the font list.
    LabelGenerator(const LabelGenerator&) = default;
    ~LabelGenerator() override;

    // A font list of this font alone.
    virtual void setFont(const render::RenderFontPtr& font);
    // False when an excluded pattern matches the text.
    virtual bool isAllowed(const java::lang::StringPtr& text);
    // Prepares the candidates of one feature; each generator does its own.
    virtual void startLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                             const geo::DoubleGeometryPtr& geometry, const java::lang::StringPtr& text,
                             const render::RenderFontPtr& font);
    // startLabels with the font of the size at the transformation's scale; nothing without one.
    virtual void createLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                              const street::transform::DrawPointTransformationPtr& transformation,
                              const geo::DoubleGeometryPtr& geometry, const java::lang::StringPtr& text,
                              double size);
    // The next candidate, possibly the given label filled anew; null when none is left.
    virtual LabelPtr nextLabel(const LabelPtr& reuse);
    // Called by the matcher once after each placement.
    virtual void finish();
    virtual void dispose();

    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

    // Of WildcardMatcher.
    java::util::VectorPtr excludedLabels;
    FontListPtr fontList;
};

}  // namespace com::kest::map::tarnel::layout::labeling
