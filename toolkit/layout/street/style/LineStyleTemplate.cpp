#include "toolkit/layout/street/style/LineStyleTemplate.h"

#include "debug/Debug.h"
#include "toolkit/layout/street/style/LineScale.h"
#include "toolkit/layout/street/width/WidthFunctionFactory.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr key(const char* s) { return lang::String::fromUTF8(s); }

render::RenderColorPtr colorAt(const ::com::kest::sdf::SDFNodePtr& node, const char* name) {
    return SDFUtil::getColor(node, key(name), render::RenderColorPtr());
}

struct RuleWord {
    const char* word;
    std::int32_t rule;
};

// The rule of the word, compared exactly; otherwise the rule stays and the warning is logged.
void readRule(const ::com::kest::sdf::SDFNodePtr& node, const char* name, const RuleWord (&words)[3],
              const char* warning, std::int32_t& rule) {
    const lang::StringPtr text = node->getString(key(name), key("round"));
    for (const RuleWord& w : words) {
        if (text->equals(w.word)) {
            rule = w.rule;
            return;
        }
    }
    if (Debug::warningEnabled) Debug::warning(key(warning));
}

constexpr RuleWord kCapWords[] = {{"round", 1}, {"butt", 0}, {"square", 2}};
constexpr RuleWord kJoinWords[] = {{"round", 1}, {"bevel", 0}, {"miter", 2}};

}  // namespace

LineStyleTemplate::~LineStyleTemplate() = default;

void LineStyleTemplate::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr&) {
    fillColor = colorAt(node, "fillColor");
    noBorderFillColor = colorAt(node, "noBorderFillColor");
    dashDistance = node->getDouble(key("dashDistance"), 0.0);
    lang::StringPtr text = node->getString(key("widthFunction"), lang::StringPtr());
    if (text.isNull()) text = node->getString(key("width"), key("1.0"));
    widthFunction = width::WidthFunctionFactory::create(text);

    borderColor = colorAt(node, "borderColor");
    if (!borderColor.isNull()) {
        text = node->getString(key("borderWidth"), lang::StringPtr());
        if (text.isNull()) text = node->getString(key("borderWidthFunction"), lang::StringPtr());
        if (!text.isNull()) borderWidthFunction = width::WidthFunctionFactory::create(text);
        borderThreshold = node->getDouble(key("borderThreshold"), 0.0);
        borderDashDistance = node->getDouble(key("borderDashDistance"), 0.0);
    }
    readRule(node, "capRule", kCapWords, "allowed cap styles: round, butt, square", capRule);
    readRule(node, "joinRule", kJoinWords, "allowed join styles: round, bevel, miter", joinRule);

    centerColor = colorAt(node, "centerColor");
    if (!centerColor.isNull()) {
        text = node->getString(key("centerWidth"), lang::StringPtr());
        if (!text.isNull()) centerWidthFunction = width::WidthFunctionFactory::create(text);
        centerThreshold = node->getDouble(key("centerThreshold"), 0.0);
        centerDashDistance = node->getDouble(key("centerDashDistance"), 0.0);
    }
    arrowColor = colorAt(node, "arrowColor");
    if (!arrowColor.isNull()) {
        arrowThreshold = node->getDouble(key("arrowThreshold"), 0.0);
        arrowWidth = node->getDouble(key("arrowWidth"), 0.4);
        arrowLength = node->getDouble(key("arrowLength"), arrowWidth);
        arrowDist = node->getDouble(key("arrowDist"), 5.0);
        arrowShaftLength = node->getDouble(key("arrowShaftLength"), 0.0);
        arrowShaftWidth = node->getDouble(key("arrowShaftWidth"), 0.1);
    }
    if (centerColor.isNull()) {
        const render::RenderColorPtr alternate = colorAt(node, "alternateColor");
        if (!alternate.isNull()) {
            centerColor = alternate;
            centerDashDistance = node->getDouble(key("alternateDistance"), 5.0);
            centerThreshold = node->getDouble(key("alternateThreshold"), 0.0);
            centerWidthFunction = widthFunction;
        }
    }
}

void LineStyleTemplate::fillStyle(const transform::DrawPointTransformationPtr& transformation,
                                  const LineStylePtr& style) {
    transform::DrawPointTransformation& t = *transformation;
    LineStyle& record = *style;
    record.fillColor = fillColor;
    record.cap = capRule;
    record.join = joinRule;
    const double s = lineScale(t);
    const double x = t.scaledPpu;
    double w[width::WidthMemo::kCount];
    if (widthMemo.widths(x, widthFunction, borderWidthFunction, centerWidthFunction, w)) [[likely]] {
        // A copy that does not escape can stay in registers.
        const double remembered[] = {w[0], w[1], w[2]};
        fillSized(t, s, record, [&remembered](int i, const width::WidthFunctionPtr&) { return remembered[i]; });
    } else {
        fillSized(t, s, record, [x](int, const width::WidthFunctionPtr& f) { return f->getWidth(x); });
    }
}

template <class WidthAt>
void LineStyleTemplate::fillSized(transform::DrawPointTransformation& t, double s, LineStyle& record,
                                  const WidthAt& widthAt) {
    // Kept in a register: the record is not read back.
    const double lineWidth = widthAt(0, widthFunction) * s;
    record.width = lineWidth;
    record.dashDistance = dashDistance;
    const double detail = t.detailPpu;

    if (detail > borderThreshold && !borderColor.isNull()) {
        record.borderColor = borderColor;
        if (!borderWidthFunction.isNull()) {
            record.borderWidth = widthAt(1, borderWidthFunction) * s;
        } else {
            const double b = 0.2 * lineWidth;
            record.borderWidth = b < s ? s : b;
        }
        record.borderDashDistance = borderDashDistance;
    } else {
        record.borderColor = nullptr;
        if (!noBorderFillColor.isNull()) record.fillColor = noBorderFillColor;
    }

    if (detail > centerThreshold && !centerColor.isNull()) {
        record.centerColor = centerColor;
        record.centerWidth =
            centerWidthFunction.isNull() ? 0.2 * lineWidth : widthAt(2, centerWidthFunction) * s;
        record.centerDashDistance = centerDashDistance;
    } else {
        record.centerColor = nullptr;
    }

    if (detail > arrowThreshold && !arrowColor.isNull()) {
        record.arrowColor = arrowColor;
        record.arrowWidth = lineWidth * arrowWidth;
        record.arrowLength = lineWidth * arrowLength;
        record.arrowDist = lineWidth * arrowDist;
        record.arrowShaftLength = lineWidth * arrowShaftLength;
        record.arrowShaftWidth = lineWidth * arrowShaftWidth;
    } else {
        record.arrowColor = nullptr;
    }
}

double LineStyleTemplate::getTotalWidth(const transform::DrawPointTransformationPtr& transformation) {
    transform::DrawPointTransformation& t = *transformation;
    const double s = lineScale(t);
    const double x = t.scaledPpu;
    double m[width::WidthMemo::kCount];
    const bool remembered = widthMemo.widths(x, widthFunction, borderWidthFunction, centerWidthFunction, m);
    const double w = (remembered ? m[0] : widthFunction->getWidth(x)) * s;
    if (borderColor.isNull() || !(t.detailPpu > borderThreshold)) return w;
    const double b =
        borderWidthFunction.isNull() ? 0.2 * w : (remembered ? m[1] : borderWidthFunction->getWidth(x)) * s;
    return w + 2 * b;
}

double LineStyleTemplate::getClipMargin(const transform::DrawPointTransformationPtr& transformation) {
    return getTotalWidth(transformation) * 0.5 + 1.0;
}

TOLV_REGISTER_CLASS_AT_LOAD(LineStyleTemplate)

}  // namespace com::kest::map::tarnel::layout::street::style
