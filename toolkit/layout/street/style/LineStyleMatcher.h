#pragma once
// The style matcher of line layers. It also notes whether the default template or any template it
// has made uses fill, border, center or arrow, so that the layer can skip whole paint passes; the
// flags are only ever set.
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/StyleMatcher.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(LineStyleMatcher, StyleMatcherPtr);
class LineStyleMatcher : public java::lang::Extends<LineStyleMatcher, StyleMatcher> {
    TOLV_CLASS(LineStyleMatcher, "com.kest.map.tarnel.layout.street.style.LineStyleMatcher", Default)
public:
    LineStyleMatcher() = default;
    // Copies the flags.
    LineStyleMatcher(const LineStyleMatcher&) = default;
    ~LineStyleMatcher() override;

    // A new LineStyleTemplate.
    StyleTemplatePtr newTemplate() override;
    // Both note the template.
    StyleTemplatePtr createStyle(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    void setDefaultStyle(const StyleTemplatePtr& style) override;

    // Sets the flags of the colours the template has; nothing for null or another kind.
    virtual void noteTemplate(const StyleTemplatePtr& style);
    virtual bool hasFill();
    virtual bool hasBorder();
    virtual bool hasCenter();
    virtual bool hasArrow();
    // The record as the feature's template fills it; untouched without template.
    virtual void fillStyle(const feature::FeaturePtr& feature, const TransformationPtr& t, const LineStylePtr& style);

private:
    bool fillSeen = false;
    bool borderSeen = false;
    bool centerSeen = false;
    bool arrowSeen = false;
};

}  // namespace com::kest::map::tarnel::layout::street::style
