#include "toolkit/layout/street/style/AreaStyleMatcher.h"

#include "toolkit/layout/street/style/AreaStyleTemplate.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;

AreaStyleMatcher::~AreaStyleMatcher() = default;

StyleTemplatePtr AreaStyleMatcher::newTemplate() { return AreaStyleTemplatePtr(new AreaStyleTemplate()); }

StyleTemplatePtr AreaStyleMatcher::createStyle(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    const StyleTemplatePtr style = StyleMatcher::createStyle(node, locator);
    noteTemplate(style);
    return style;
}

void AreaStyleMatcher::setDefaultStyle(const StyleTemplatePtr& style) {
    StyleMatcher::setDefaultStyle(style);
    noteTemplate(style);
}

void AreaStyleMatcher::noteTemplate(const StyleTemplatePtr& style) {
    if (!lang::Object::instanceOf(style, AreaStyleTemplate::classInfo().get())) return;
    const AreaStyleTemplate& s = *static_cast<AreaStyleTemplate*>(style.get());
    if (!s.fillColor.isNull()) fillSeen = true;
    if (!s.borderColor.isNull()) borderSeen = true;
    if (!s.shadowColor.isNull()) shadowSeen = true;
}

bool AreaStyleMatcher::hasFill() { return fillSeen; }

bool AreaStyleMatcher::hasBorder() { return borderSeen; }

bool AreaStyleMatcher::hasShadow() { return shadowSeen; }

void AreaStyleMatcher::fillStyle(const feature::FeaturePtr& f, const TransformationPtr& t, const AreaStylePtr& style) {
    fillWith<AreaStyleTemplate>(f, t, style);
}

TOLV_REGISTER_CLASS_AT_LOAD(AreaStyleMatcher)

}  // namespace com::kest::map::tarnel::layout::street::style
