#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"

#include <cmath>

#include "base/Saturate.h"
#include "tolv/base/java/lang/Class.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/layout/labeling/floatline/LineWalk.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

namespace lang = java::lang;
using geo::DoublePoint;
using geo::DoublePointPtr;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr key(const char* s) { return lang::String::fromUTF8(s); }

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

LineLabelGeneratorFloat::LineLabelGeneratorFloat()
    : centre(new DoublePoint()), direction(new DoublePoint()), cutStart(new DoublePoint()), cutEnd(new DoublePoint()) {}

LineLabelGeneratorFloat::~LineLabelGeneratorFloat() = default;

void LineLabelGeneratorFloat::init(const ::com::kest::sdf::SDFNodePtr& config,
                                   const util::locator::StreamLocatorPtr& locator) {
    LabelGenerator::init(config, locator);
    applyLineTextStyle(*this, config);
    backgroundColor = SDFUtil::getColor(config, key("backgroundColor"), render::RenderColorPtr());
    borderColor = SDFUtil::getColor(config, key("borderColor"), render::RenderColorPtr());
    labelShift = config->getDouble(key("labelShift"), 0.0);
    shifter = labelShift != 0.0 ? geo::alg::PolylineShifterPtr(new geo::alg::PolylineShifter())
                                : geo::alg::PolylineShifterPtr();
}

bool LineLabelGeneratorFloat::isAllowed(const lang::StringPtr& labelText) { return LabelGenerator::isAllowed(labelText); }

void LineLabelGeneratorFloat::startLabels(const render::RenderContextPtr& renderContext,
                                          const render::RenderEnginePtr& renderEngine,
                                          const geo::DoubleGeometryPtr& featureGeometry,
                                          const lang::StringPtr& labelText, const render::RenderFontPtr& labelFont) {
    text = labelText;
    context = renderContext;
    engine = renderEngine;
    geometry = featureGeometry;
    font = labelFont;
    chars = displayChars(labelText);
    engine->setFont(font);
    ascent = engine->getFontAscent();
    descent = engine->getFontDescent();
    haloWidth = ascent * textBorderWidth;
    partEnd = 0;
    if (!shifter.isNull()) {
        shifter->setDistance((ascent + descent) * labelShift * 0.5);
        shifter->shiftGeometry(geometry);
    }
    nextPart();
}

void LineLabelGeneratorFloat::nextPart() { nextLinePart(geometry, partStart, partEnd); }

LabelPtr LineLabelGeneratorFloat::nextLabel(const LabelPtr& reuse) { return nextLineLabel<FloatLineLabel>(*this, reuse); }

void LineLabelGeneratorFloat::finish() {}

void LineLabelGeneratorFloat::setTextColor(const render::RenderColorPtr& color) {
    textColor = color.isNull() ? render::RenderColor::BLACK() : color;
}

void LineLabelGeneratorFloat::setTextBorderColor(const render::RenderColorPtr& color) { textBorderColor = color; }

std::int32_t LineLabelGeneratorFloat::findNextCentre(const DoublePointPtr& c, const DoublePointPtr& d,
                                                     std::int32_t vertex, std::int32_t stopVertex, double radius) {
    const double* x = geometry->x->data;
    const double* y = geometry->y->data;
    DoublePoint& centrePoint = *c;
    double previousX = centrePoint.x;
    double previousY = centrePoint.y;
    const std::int32_t step = vertex > stopVertex ? -1 : 1;
    for (std::int32_t i = vertex; i != stopVertex; i += step) {
        const double dist = geo::GeometryUtils::euclideanDistance(centrePoint.x, centrePoint.y, x[i], y[i]);
        if (dist > radius) {
            cutStart->x = previousX;
            cutStart->y = previousY;
            cutEnd->x = x[i];
            cutEnd->y = y[i];
            // Rounding at a segment end can leave no crossing: the run cannot go on.
            if (geo::GeometryUtils::intersectCircle(c, radius, cutStart, cutEnd) < 1) return -1;
            d->x = (x[i] - centrePoint.x) / dist;
            d->y = (y[i] - centrePoint.y) / dist;
            centrePoint.x = cutStart->x;
            centrePoint.y = cutStart->y;
            return i;
        }
        previousX = x[i];
        previousY = y[i];
    }
    return -1;
}

void LineLabelGeneratorFloat::placeCharacter(const FloatLineLabelPtr& label, std::int32_t i, const DoublePointPtr& c,
                                             const DoublePointPtr& d, double w) {
    FloatLineLabel& l = *label;
    const double dx = d->x;
    const double dy = d->y;
    const double h = -0.5 * w;
    const double v = (ascent - descent) * 0.5;
    if (!backgroundColor.isNull()) {
        (*l.cx)[i] = c->x;
        (*l.cy)[i] = c->y;
    }
    (*l.x)[i] = c->x + dx * h - dy * v;
    (*l.y)[i] = c->y + dy * h + dx * v;
    // The table holds acos((k - 256) / 256) at k; the index is clamped to it.
    const std::int32_t t = com::kest::base::saturatingCast<std::int32_t>(-256.0 * dx);
    std::int64_t index = 256 - static_cast<std::int64_t>(t);
    if (index < 0) index = 0;
    if (index > 512) index = 512;
    double a = geo::GeometryUtils::table()->data[index];
    if (!(dy >= 0.0)) a = kTwoPi - a;
    (*l.angle)[i] = a;
    l.addBox(c->x - ascent / 2, c->y - ascent / 2, ascent, ascent);
}

bool LineLabelGeneratorFloat::placeRun(const FloatLineLabelPtr& label, const DoublePointPtr& c,
                                       const DoublePointPtr& d, std::int32_t vertex, std::int32_t stopVertex,
                                       std::int32_t previousChar, std::int32_t first, std::int32_t stop) {
    const std::int32_t step = first > stop ? -1 : 1;
    render::RenderEngine& e = *engine;
    std::int32_t previous = previousChar;
    for (std::int32_t ch = first; ch != stop; ch += step) {
        const double w = e.getFontWidth((*chars)[ch]);
        const double wp = e.getFontWidth((*chars)[previous]);
        const double oldX = d->x;
        const double oldY = d->y;
        const std::int32_t next = findNextCentre(c, d, vertex, stopVertex, (w + wp) * 0.5);
        if (next == -1) return false;
        if (first > stop) {
            d->x = -d->x;
            d->y = -d->y;
        }
        if (!std::isfinite(d->x) || !std::isfinite(d->y) || !std::isfinite(c->x) || !std::isfinite(c->y)) return false;
        // A turn of more than 90 degrees between neighbours.
        if (oldX * d->x + oldY * d->y < 0.0) return false;
        placeCharacter(label, ch, c, d, w);
        vertex = next;
        previous = ch;
    }
    return true;
}

std::int32_t LineLabelGeneratorFloat::findMidpoint() {
    return lineMidpoint(geometry, partStart, partEnd, centre, direction);
}

bool LineLabelGeneratorFloat::isReversed() { return direction->x < 0.05; }

bool LineLabelGeneratorFloat::layoutPart(const FloatLineLabelPtr& label) {
    label->setup(text, chars, LineLabelGeneratorFloatPtr(this), font);
    const std::int32_t n = chars->length;
    if (n == 0) return false;
    const std::int32_t m = n / 2;
    const std::int32_t s = findMidpoint();
    if (s < 0) return false;
    const double midX = centre->x;
    const double midY = centre->y;
    const bool reversed = isReversed();
    if (reversed) {
        direction->x = -direction->x;
        direction->y = -direction->y;
    }
    placeCharacter(label, m, centre, direction, engine->getFontWidth((*chars)[m]));
    const RunPlan plan = planRuns(reversed, s, partStart, partEnd);
    if (m > 0 && !placeRun(label, centre, direction, plan.beforeVertex, plan.beforeStop, m, m - 1, -1)) return false;
    if (m < n - 1) {
        // The direction is the one the first run left.
        centre->x = midX;
        centre->y = midY;
        if (!placeRun(label, centre, direction, plan.afterVertex, plan.afterStop, m, m + 1, n)) return false;
    }
    return true;
}

TOLV_REGISTER_CLASS_AT_LOAD(LineLabelGeneratorFloat)

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
