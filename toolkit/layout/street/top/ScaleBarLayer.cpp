#include "toolkit/layout/street/top/ScaleBarLayer.h"

#include <cmath>

#include "base/Saturate.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/geo/MathUtils.h"
#include "toolkit/layout/labeling/LabelConstraint.h"
#include "toolkit/layout/labeling/UntransformedDrawing.h"
#include "toolkit/layout/street/top/WordKey.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = java::lang;
using ::com::kest::base::saturatingCast;
using geo::MathUtils;
using render::RenderColor;
using render::RenderColorPtr;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

// Null when the whole number does not fit an int: a text of the saturated value would name a
// length the bar does not have.
lang::StringPtr whole(double n, const char* unit) {
    if (!(n < 2147483648.0)) return lang::StringPtr();
    return lang::Integer::toString(saturatingCast<std::int32_t>(n)) + unit;
}

constexpr double kMilesPerMetre = 0.0006213711922373339;
constexpr double kMetresPerMile = 1609.344;

// The round length L in metres and its text for the longest allowed ground length; false when
// nothing is to be drawn, also when the round number does not fit the text.
bool roundLength(std::int32_t units, double longest, double& metres, lang::StringPtr& label) {
    if (units == 0) {
        const double n = MathUtils::niceNumber(longest);
        metres = n;
        if (n >= 1000) {
            label = whole(n * 0.001, "km");
        } else if (n >= 1.0) {
            label = whole(n, "m");
        } else if (n >= 0.01) {
            label = whole(n * 100, "cm");
        } else if (n >= 0.001) {
            label = whole(n * 1000, "mm");
        } else {
            return false;
        }
        return !label.isNull();
    }
    const double miles = longest * kMilesPerMetre;
    if (miles < 0.1) {
        const bool feet = units == 2;
        const double n = MathUtils::niceNumber(miles * (feet ? 5280.0 : 1760.0));
        metres = n * (feet ? 0.3048 : 0.9144);
        label = whole(n, feet ? "ft" : "yd");
        return !label.isNull();
    }
    const double n = MathUtils::niceNumber(miles);
    metres = n * kMetresPerMile;
    label = n < 1.5 ? lang::Double::toString(n) + "mi" : whole(n, "mi");
    return !label.isNull();
}

void addConstraint(const labeling::LabelMatcherPtr& matcher, double x, double y, double w, double h) {
    const labeling::LabelConstraintPtr c = labeling::LabelConstraint::obtain();
    c->set(x, y, w, h);
    matcher->addConstraint(c);
}

const WordValue kHorizontalWords[] = {{"left", -1}, {"center", 0}, {"right", 1}};
const WordValue kVerticalWords[] = {{"top", -1}, {"center", 0}, {"bottom", 1}};
const WordValue kUnitWords[] = {{"metric", 0}, {"imperial", 1}, {"imperial-yard", 1}, {"imperial-foot", 2}};

}  // namespace

ScaleBarLayer::ScaleBarLayer()
    : font(new render::RenderFont(text("Arial"), 0, 10)),
      textColor(new RenderColor(0.0f, 0.0f, 0.0f)),
      textBorderColor(new RenderColor(1.0f, 1.0f, 1.0f)),
      scaleBorderColor(new RenderColor(0.0f, 0.0f, 0.0f)),
      scaleFillColor(new RenderColor(1.0f, 1.0f, 1.0f)) {}

ScaleBarLayer::~ScaleBarLayer() = default;

void ScaleBarLayer::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    height = config->getDouble(text("height"), height);
    width = config->getDouble(text("width"), width);
    font = SDFUtil::getFont(config, text("font"), font);
    horizontalIndent = config->getDouble(text("horizontalIndent"), horizontalIndent);
    verticalIndent = config->getDouble(text("verticalIndent"), verticalIndent);
    maxHorizontalRatio = config->getDouble(text("maxHorizontalRatio"), maxHorizontalRatio);
    textColor = SDFUtil::getColor(config, text("textColor"), textColor);
    textBorderColor = SDFUtil::getColor(config, text("textBorderColor"), textBorderColor);
    textShadowColor = SDFUtil::getColor(config, text("textShadowColor"), textShadowColor);
    scaleBorderColor = SDFUtil::getColor(config, text("scaleBorderColor"), scaleBorderColor);
    scaleFillColor = SDFUtil::getColor(config, text("scaleFillColor"), scaleFillColor);
    textShadowXOffset = config->getInt(text("textShadowXOffset"), textShadowXOffset);
    textShadowYOffset = config->getInt(text("textShadowYOffset"), textShadowYOffset);
    horizontalAnchor = wordKey(config, "horizontalAnchor", kHorizontalWords, horizontalAnchor);
    verticalAnchor = wordKey(config, "verticalAnchor", kVerticalWords, verticalAnchor);
    units = wordKey(config, "units", kUnitWords, units);
}

void ScaleBarLayer::setUnits(std::int32_t u) { units = u; }

void ScaleBarLayer::setHorizontalIndent(double indent) { horizontalIndent = indent; }

void ScaleBarLayer::setVerticalIndent(double indent) { verticalIndent = indent; }

double ScaleBarLayer::getMaxBarWidth(const TransformationPtr& transformation) {
    const double v = saturatingCast<std::int32_t>(transformation->getTargetBox()->width);
    if (width * 100.0 / v > maxHorizontalRatio) return maxHorizontalRatio * v * 0.01;
    return width;
}

void ScaleBarLayer::barOrigin(const EnginePtr& engine, double length, double ascent, double& x0, double& y0) const {
    const geo::BoundingBoxPtr b = engine->getBounds();
    if (horizontalAnchor == -1) {
        x0 = b->x + horizontalIndent;
    } else if (horizontalAnchor == 0) {
        x0 = b->x + (b->width - length) * 0.5;
    } else {
        x0 = b->x + b->width - length - horizontalIndent;
    }
    if (verticalAnchor == -1) {
        y0 = b->y + ascent + verticalIndent;
    } else if (verticalAnchor == 0) {
        y0 = b->y + b->height * 0.5;
    } else {
        y0 = b->y + b->height - (verticalIndent + height);
    }
}

void ScaleBarLayer::paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                                   const TransformationPtr& transformation) {
    prepareEngine(context, engine, transformation);
    const labeling::UntransformedDrawing screen(*engine);
    const double p = transformation->getPixelsPerMeter();
    // The failure values of the view (0, -1, -2) and anything not finite measure nothing.
    if (!(p > 0.0) || !std::isfinite(p)) return;
    double metres = 0.0;
    lang::StringPtr label;
    if (!roundLength(units, getMaxBarWidth(transformation) / p, metres, label)) return;

    const double q = saturatingCast<std::int32_t>(metres * p * 0.25);
    const double w = 4 * q;
    engine->setFont(font);
    double x0 = 0.0;
    double y0 = 0.0;
    barOrigin(engine, w, engine->getFontAscent(), x0, y0);

    for (int i = 0; i < 4; ++i) {
        engine->setColor(i % 2 == 0 ? scaleBorderColor : scaleFillColor);
        engine->renderFilledRectangle(x0 + i * q, y0, q, height);
    }
    engine->setColor(scaleBorderColor);
    engine->setPolylineWidth(1.0);
    engine->renderRectangle(x0, y0, w, height);
    engine->renderLine(x0, y0, x0, y0 - height);
    engine->renderLine(x0 + w, y0, x0 + w, y0 - height);

    const double x = x0 + (w - engine->getFontWidth(label)) * 0.5;
    const double y = y0 - 2.0;
    if (!textBorderColor.isNull()) {
        engine->setColor(textBorderColor);
        engine->renderStringBorder(label, x, y);
    }
    if (!textShadowColor.isNull()) {
        engine->setColor(textShadowColor);
        engine->renderString(label, x + textShadowXOffset, y + textShadowYOffset);
    }
    engine->setColor(textColor);
    engine->renderString(label, x, y);
}

void ScaleBarLayer::prepareLabels(const ContextPtr&, const EnginePtr& engine, const TransformationPtr& transformation,
                                  const labeling::LabelMatcherPtr& matcher) {
    engine->setFont(font);
    const double a = engine->getFontAscent();
    const double longest = getMaxBarWidth(transformation);
    double x0 = 0.0;
    double y0 = 0.0;
    barOrigin(engine, longest, a, x0, y0);
    addConstraint(matcher, x0, y0, longest, height);
    addConstraint(matcher, x0, y0 - (a + 3.0), longest, a);
}

TOLV_REGISTER_CLASS_AT_LOAD(ScaleBarLayer)

}  // namespace com::kest::map::tarnel::layout::street::top
