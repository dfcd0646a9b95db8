#include "toolkit/layout/street/style/SymbolStyleMatcher.h"

#include "toolkit/layout/street/style/SymbolStyleTemplate.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;

SymbolStyleMatcher::~SymbolStyleMatcher() = default;

StyleMatcher::NodePtr SymbolStyleMatcher::getDefaultNode(const NodePtr& node) {
    return node->getNode(lang::String::fromUTF8("symbol"), NodePtr());
}

StyleTemplatePtr SymbolStyleMatcher::newTemplate() { return SymbolStyleTemplatePtr(new SymbolStyleTemplate()); }

void SymbolStyleMatcher::fillStyle(const feature::FeaturePtr& f, const TransformationPtr& t,
                                   const SymbolStylePtr& style) {
    fillWith<SymbolStyleTemplate>(f, t, style);
}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolStyleMatcher)

}  // namespace com::kest::map::tarnel::layout::street::style
