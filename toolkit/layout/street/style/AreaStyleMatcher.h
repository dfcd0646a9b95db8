#pragma once
// The style matcher of area layers. It also notes whether the default template or any template it
// has made uses fill, border or shadow, so that the layer can skip whole paint passes; the
// flags are only ever set.
#include "toolkit/layout/street/style/AreaStyle.h"
#include "toolkit/layout/street/style/StyleMatcher.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(AreaStyleMatcher, StyleMatcherPtr);
class AreaStyleMatcher : public java::lang::Extends<AreaStyleMatcher, StyleMatcher> {
    TOLV_CLASS(AreaStyleMatcher, "com.kest.map.tarnel.layout.street.style.AreaStyleMatcher", Default)
public:
    AreaStyleMatcher() = default;
    // Copies the flags.
    AreaStyleMatcher(const AreaStyleMatcher&) = default;
    ~AreaStyleMatcher() override;

    // A new AreaStyleTemplate.
    StyleTemplatePtr newTemplate() override;
    // Both note the template.
    StyleTemplatePtr createStyle(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    void setDefaultStyle(const StyleTemplatePtr& style) override;

    // Sets the flags of the colours the template has; nothing for null or another kind.
    virtual void noteTemplate(const StyleTemplatePtr& style);
    virtual bool hasFill();
    virtual bool hasBorder();
    virtual bool hasShadow();
    // The record as the feature's template fills it; untouched without template.
    virtual void fillStyle(const feature::FeaturePtr& feature, const TransformationPtr& t, const AreaStylePtr& style);

private:
    bool fillSeen = false;
    bool borderSeen = false;
    bool shadowSeen = false;
};

}  // namespace com::kest::map::tarnel::layout::street::style
