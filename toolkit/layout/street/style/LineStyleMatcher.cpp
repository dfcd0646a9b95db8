#include "toolkit/layout/street/style/LineStyleMatcher.h"

#include "toolkit/layout/street/style/LineStyleTemplate.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;

LineStyleMatcher::~LineStyleMatcher() = default;

StyleTemplatePtr LineStyleMatcher::newTemplate() { return LineStyleTemplatePtr(new LineStyleTemplate()); }

StyleTemplatePtr LineStyleMatcher::createStyle(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    const StyleTemplatePtr style = StyleMatcher::createStyle(node, locator);
    noteTemplate(style);
    return style;
}

void LineStyleMatcher::setDefaultStyle(const StyleTemplatePtr& style) {
    StyleMatcher::setDefaultStyle(style);
    noteTemplate(style);
}

void LineStyleMatcher::noteTemplate(const StyleTemplatePtr& style) {
    if (!lang::Object::instanceOf(style, LineStyleTemplate::classInfo().get())) return;
    const LineStyleTemplate& s = *static_cast<LineStyleTemplate*>(style.get());
    if (!s.fillColor.isNull()) fillSeen = true;
    if (!s.borderColor.isNull()) borderSeen = true;
    if (!s.centerColor.isNull()) centerSeen = true;
    if (!s.arrowColor.isNull()) arrowSeen = true;
}

bool LineStyleMatcher::hasFill() { return fillSeen; }

bool LineStyleMatcher::hasBorder() { return borderSeen; }

bool LineStyleMatcher::hasCenter() { return centerSeen; }

bool LineStyleMatcher::hasArrow() { return arrowSeen; }

void LineStyleMatcher::fillStyle(const feature::FeaturePtr& f, const TransformationPtr& t, const LineStylePtr& style) {
    fillWith<LineStyleTemplate>(f, t, style);
}

TOLV_REGISTER_CLASS_AT_LOAD(LineStyleMatcher)

}  // namespace com::kest::map::tarnel::layout::street::style
