#include "toolkit/layout/labeling/floatline/LineLabelGeneratorBlock.h"

#include <cmath>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/layout/labeling/floatline/LineWalk.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

namespace lang = java::lang;
using geo::DoublePoint;
using geo::DoublePointPtr;

LineLabelGeneratorBlock::LineLabelGeneratorBlock() : centre(new DoublePoint()) {}

LineLabelGeneratorBlock::~LineLabelGeneratorBlock() = default;

void LineLabelGeneratorBlock::init(const ::com::kest::sdf::SDFNodePtr& config,
                                   const util::locator::StreamLocatorPtr& locator) {
    LabelGenerator::init(config, locator);
    applyLineTextStyle(*this, config);
}

bool LineLabelGeneratorBlock::isAllowed(const lang::StringPtr& labelText) { return LabelGenerator::isAllowed(labelText); }

void LineLabelGeneratorBlock::startLabels(const render::RenderContextPtr& renderContext,
                                          const render::RenderEnginePtr& renderEngine,
                                          const geo::DoubleGeometryPtr& featureGeometry,
                                          const lang::StringPtr& labelText, const render::RenderFontPtr& labelFont) {
    text = labelText;
    chars = displayChars(labelText);
    font = labelFont;
    engine = renderEngine;
    context = renderContext;
    geometry = featureGeometry;
    partEnd = 0;
    engine->setFont(font);
    ascent = engine->getFontAscent();
    descent = engine->getFontDescent();
    height = ascent + descent;
    haloWidth = ascent * textBorderWidth;
    nextPart();
}

void LineLabelGeneratorBlock::nextPart() { nextLinePart(geometry, partStart, partEnd); }

LabelPtr LineLabelGeneratorBlock::nextLabel(const LabelPtr& reuse) { return nextLineLabel<BlockLineLabel>(*this, reuse); }

void LineLabelGeneratorBlock::finish() {}

std::int32_t LineLabelGeneratorBlock::findBoxExit(const DoublePointPtr& c, std::int32_t vertex,
                                                  std::int32_t stopVertex, double x0, double y0, double x1,
                                                  double y1) {
    const double* xs = geometry->x->data;
    const double* ys = geometry->y->data;
    DoublePoint& centrePoint = *c;
    double px = centrePoint.x;
    double py = centrePoint.y;
    const std::int32_t step = vertex > stopVertex ? -1 : 1;
    for (std::int32_t i = vertex; i != stopVertex; i += step) {
        const double qx = xs[i];
        const double qy = ys[i];
        bool exits = false;
        double ex = 0.0;
        double ey = 0.0;
        if (qx < x0) {
            ey = py + (qy - py) * (x0 - px) / (qx - px);
            ex = x0;
            exits = y0 <= ey && ey <= y1;
        }
        if (!exits && qx > x1) {
            ey = py + (qy - py) * (x1 - px) / (qx - px);
            ex = x1;
            exits = y0 <= ey && ey <= y1;
        }
        if (!exits && qy < y0) {
            ex = px + (qx - px) * (y0 - py) / (qy - py);
            ey = y0;
            exits = x0 <= ex && ex <= x1;
        }
        if (!exits && qy > y1) {
            ex = px + (qx - px) * (y1 - py) / (qy - py);
            ey = y1;
            exits = x0 <= ex && ex <= x1;
        }
        if (exits) {
            centrePoint.x = ex;
            centrePoint.y = ey;
            return i;
        }
        px = qx;
        py = qy;
    }
    return -1;
}

void LineLabelGeneratorBlock::placeCharacter(const BlockLineLabelPtr& label, std::int32_t i, double cx, double cy) {
    BlockLineLabel& l = *label;
    const double w = engine->getFontWidth((*chars)[i]);
    (*l.x)[i] = cx - w / 2;
    (*l.y)[i] = cy + height / 2 - descent;
    l.addBox(cx - w / 2, cy - height / 2, w, height);
}

bool LineLabelGeneratorBlock::placeRun(const BlockLineLabelPtr& label, const DoublePointPtr& c, std::int32_t vertex,
                                       std::int32_t stopVertex, std::int32_t previousChar, std::int32_t first,
                                       std::int32_t stop) {
    const std::int32_t step = first > stop ? -1 : 1;
    render::RenderEngine& e = *engine;
    std::int32_t previous = previousChar;
    for (std::int32_t ch = first; ch != stop; ch += step) {
        const double r = (e.getFontWidth((*chars)[ch]) + e.getFontWidth((*chars)[previous])) / 2;
        const std::int32_t next = findBoxExit(c, vertex, stopVertex, c->x - r, c->y - ascent, c->x + r, c->y + ascent);
        if (next == -1) return false;
        if (!std::isfinite(c->x) || !std::isfinite(c->y)) return false;
        placeCharacter(label, ch, c->x, c->y);
        vertex = next;
        previous = ch;
    }
    return true;
}

std::int32_t LineLabelGeneratorBlock::findMidpoint() {
    return lineMidpoint(geometry, partStart, partEnd, centre, DoublePointPtr());
}

bool LineLabelGeneratorBlock::isReversed(std::int32_t s) {
    const double* xs = geometry->x->data;
    return xs[s + 1] - xs[s] < 0.05;
}

bool LineLabelGeneratorBlock::layoutPart(const BlockLineLabelPtr& label) {
    label->setup(text, chars, LineLabelGeneratorBlockPtr(this), font);
    const std::int32_t n = chars->length;
    if (n == 0) return false;
    const std::int32_t m = n / 2;
    // The midpoint's segment lies inside the part, so isReversed reads only the part's points.
    const std::int32_t s = findMidpoint();
    if (s < 0) return false;
    const double midX = centre->x;
    const double midY = centre->y;
    const bool reversed = isReversed(s);
    placeCharacter(label, m, midX, midY);
    const RunPlan plan = planRuns(reversed, s, partStart, partEnd);
    if (m > 0 && !placeRun(label, centre, plan.beforeVertex, plan.beforeStop, m, m - 1, -1)) return false;
    if (m < n - 1) {
        centre->x = midX;
        centre->y = midY;
        if (!placeRun(label, centre, plan.afterVertex, plan.afterStop, m, m + 1, n)) return false;
    }
    return true;
}

TOLV_REGISTER_CLASS_AT_LOAD(LineLabelGeneratorBlock)

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
