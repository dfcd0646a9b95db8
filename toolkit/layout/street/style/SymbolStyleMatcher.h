#pragma once
// The style matcher of symbol layers: the default style is the "symbol" sub-node, and without it
// features that match no variation are not drawn.
#include "toolkit/layout/street/style/StyleMatcher.h"
#include "toolkit/layout/street/style/SymbolStyle.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(SymbolStyleMatcher, StyleMatcherPtr);
class SymbolStyleMatcher : public java::lang::Extends<SymbolStyleMatcher, StyleMatcher> {
    TOLV_CLASS(SymbolStyleMatcher, "com.kest.map.tarnel.layout.street.style.SymbolStyleMatcher", Default)
public:
    SymbolStyleMatcher() = default;
    SymbolStyleMatcher(const SymbolStyleMatcher&) = default;
    ~SymbolStyleMatcher() override;

    // The "symbol" sub-node, or null.
    NodePtr getDefaultNode(const NodePtr& node) override;
    // A new SymbolStyleTemplate.
    StyleTemplatePtr newTemplate() override;
    // The record as the feature's template fills it; untouched without template.
    virtual void fillStyle(const feature::FeaturePtr& feature, const TransformationPtr& t, const SymbolStylePtr& style);
};

}  // namespace com::kest::map::tarnel::layout::street::style
