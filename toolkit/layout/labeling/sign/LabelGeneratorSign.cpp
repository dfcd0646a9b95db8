#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"

#include <cmath>

#include "sdf/util/PooledTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Math.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::labeling::sign {

namespace lang = java::lang;
using ::com::kest::sdf::util::PooledTokenizer;
using ::com::kest::sdf::util::StringUtil;
using geo::DoubleGeometry;
using geo::DoublePointBuffer;
using geo::DoublePointBufferPtr;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr key(const char* s) { return lang::String::fromUTF8(s); }

// The orders in which a line's points are offered: the middle first.
constexpr std::int32_t kOneOrder[] = {0};
constexpr std::int32_t kThreeOrder[] = {1, 0, 2};
constexpr std::int32_t kFiveOrder[] = {3, 1, 0, 2, 4};

const char* const kAlignmentNames[] = {"north", "northeast", "east", "southeast", "south",
                                       "southwest", "west", "northwest", "center"};

std::int32_t alignmentOf(const lang::StringPtr& name) {
    for (std::int32_t i = 0; i < 9; ++i) {
        if (name->equals(kAlignmentNames[i])) return i;
    }
    throw lang::ExceptionPtr(new lang::Exception("Unknown alignment: " + name));
}

// The points whose coordinates and kinds the geometry's arrays really hold.
std::int32_t pointsHeld(const DoubleGeometry& g) {
    std::int32_t n = g.size;
    if (g.x.isNull() || g.y.isNull() || g.kinds.isNull()) return 0;
    if (g.x->length < n) n = g.x->length;
    if (g.y->length < n) n = g.y->length;
    if (g.kinds->length < n) n = g.kinds->length;
    return n;
}

// The end of the part that starts at pos, never beyond the points held.
std::int32_t partEnd(const DoubleGeometry& g, std::int32_t pos) {
    const std::int32_t held = pointsHeld(g);
    const std::int32_t e = g.endOfPart(pos + 1);
    return e < held ? e : held;
}

// The crossings of the ring's edges with the line where the coordinate u equals at (v the other
// coordinate): edges along the line are skipped, and an end on the line counts only as the start
// of an edge. Stored as (v, at) for a horizontal line, (at, v) for a vertical one.
void addCrossings(const double* u, const double* v, std::int32_t first, std::int32_t end, double at,
                  DoublePointBuffer& crossingPoints, bool horizontal) {
    for (std::int32_t i = first; i < end; ++i) {
        const std::int32_t prev = i == first ? end - 1 : i - 1;
        if (u[prev] == u[i]) continue;
        if ((u[prev] < at && u[i] <= at) || (at < u[prev] && at <= u[i])) continue;
        const double crossing = v[i] + (at - u[i]) / (u[i] - u[prev]) * (v[i] - v[prev]);
        if (horizontal) {
            crossingPoints.addPoint(crossing, at);
        } else {
            crossingPoints.addPoint(at, crossing);
        }
    }
}

// Appends the middles of the crossings paired in the order of one coordinate; a taken crossing
// gets a not-a-number in that coordinate, so it is never taken again.
template <class IndexOfMin>
void pairCrossings(DoublePointBuffer& crossingPoints, DoublePointBuffer& spanPoints, bool horizontal,
                   double fixed, IndexOfMin indexOfMin) {
    const std::int32_t pairs = crossingPoints.size / 2;
    // A line that crosses nothing leaves the buffer without arrays.
    if (pairs == 0) return;
    double* along = horizontal ? crossingPoints.x->data : crossingPoints.y->data;
    for (std::int32_t k = 0; k < pairs; ++k) {
        const std::int32_t i1 = indexOfMin();
        const double a = along[i1];
        along[i1] = lang::Double::NaN;
        const std::int32_t i2 = indexOfMin();
        const double b = along[i2];
        along[i2] = lang::Double::NaN;
        if (horizontal) {
            spanPoints.addPoint((a + b) / 2, fixed);
        } else {
            spanPoints.addPoint(fixed, (a + b) / 2);
        }
    }
}

}  // namespace

LabelGeneratorSign::LabelGeneratorSign()
    : validPositions(new java::util::Vector()),
      point(new geo::DoublePoint()),
      candidates(new DoublePointBuffer()),
      spans(new DoublePointBuffer()),
      crossings(new DoublePointBuffer()) {}

LabelGeneratorSign::~LabelGeneratorSign() = default;

void LabelGeneratorSign::init(const ::com::kest::sdf::SDFNodePtr& config,
                              const util::locator::StreamLocatorPtr& locator) {
    LabelGenerator::init(config, locator);
    textColor = SDFUtil::getColor(config, key("textColor"), render::RenderColor::BLACK());
    textBorderColor = SDFUtil::getColor(config, key("textBorderColor"), render::RenderColorPtr());
    textBorderWidth = textBorderColor.isNull() ? 0.15 : config->getDouble(key("textBorderWidth"), 0.15);
    textShadowColor = SDFUtil::getColor(config, key("textShadowColor"), render::RenderColorPtr());
    textShadowXOffset = textShadowColor.isNull() ? 1 : config->getInt(key("textShadowXOffset"), 1);
    textShadowYOffset = textShadowColor.isNull() ? 1 : config->getInt(key("textShadowYOffset"), 1);
    backgroundColor = SDFUtil::getColor(config, key("backgroundColor"), render::RenderColorPtr());
    borderColor = SDFUtil::getColor(config, key("borderColor"), render::RenderColorPtr());
    if (!borderColor.isNull()) borderWidth = config->getDouble(key("borderWidth"), 0.0);
    validPositions->removeAllElements();
    const lang::StringPtr positioning = config->getString(key("positioning"), lang::StringPtr());
    if (positioning.isNull()) {
        addValidPosition(0.0, 0.0, ValidPosition::CENTER);
    } else {
        PooledTokenizer tokens;
        tokens->reset(positioning, StringUtil::WHITESPACE_COMMA());
        // Complete triplets only; a partial one at the end is ignored.
        while (tokens->hasMoreTokens()) {
            const lang::StringPtr dx = tokens->nextToken();
            if (!tokens->hasMoreTokens()) break;
            const lang::StringPtr dy = tokens->nextToken();
            if (!tokens->hasMoreTokens()) break;
            const std::int32_t alignment = alignmentOf(tokens->nextToken());
            addValidPosition(lang::Double::valueOf(dx)->doubleValue(), lang::Double::valueOf(dy)->doubleValue(),
                             alignment);
        }
    }
    roundOff = SDFUtil::getOffset(config, key("roundOff"), geo::OffsetIntPtr(new geo::OffsetInt(0, 0)));
    minWidth = config->getDouble(key("minWidth"), 0.0);
    enable3D = config->getBoolean(key("enable3D"), true);
    flexibleLabels = config->getBoolean(key("flexibleLabels"), true);
}

void LabelGeneratorSign::startLabels(const render::RenderContextPtr& renderContext,
                                     const render::RenderEnginePtr& renderEngine,
                                     const geo::DoubleGeometryPtr& featureGeometry, const lang::StringPtr& labelText,
                                     const render::RenderFontPtr& labelFont) {
    engine = renderEngine;
    context = renderContext;
    text = labelText;
    font = labelFont;
    geometry = featureGeometry;
    bounds = engine->getBounds();
    candidates->clear();
    partIndex = 0;
    candidateIndex = 0;
    measure();
}

void LabelGeneratorSign::finish() {}

void LabelGeneratorSign::setTextColor(const render::RenderColorPtr& color) {
    textColor = color.isNull() ? render::RenderColor::BLACK() : color;
}

void LabelGeneratorSign::setTextBorderColor(const render::RenderColorPtr& color) { textBorderColor = color; }

void LabelGeneratorSign::addValidPosition(double dx, double dy, std::int32_t alignment) {
    validPositions->addElement(ValidPositionPtr(new ValidPosition(alignment, dx, dy)));
}

void LabelGeneratorSign::measure() {
    render::RenderEngine& e = *engine;
    e.setFont(font);
    const double a = e.getFontAscent();
    const double d = e.getFontDescent();
    const double w = e.getFontWidth(text);
    haloWidth = textBorderWidth * a;
    boxWidth = minWidth > w ? minWidth : w;
    boxHeight = a + d;
    textDx = -w / 2;
    textDy = (a + d) / 2 - d;
    boxDx = -boxWidth / 2;
    boxDy = -(a + d) / 2;
    if (!backgroundColor.isNull() || !borderColor.isNull()) {
        boxDx -= 2.0;
        boxDy -= 1.0;
        boxWidth += 4.0;
        boxHeight += 2.0;
    }
}

void LabelGeneratorSign::fitIntoBounds(const geo::DoublePointPtr& p) {
    geo::DoublePoint& q = *p;
    const geo::BoundingBox& b = *bounds;
    if (q.x + boxDx < b.x) q.x = b.x - boxDx + 1.0;
    if (q.y + boxDy < b.y) q.y = b.y - boxDy + 1.0;
    if (boxWidth + q.x + boxDx > b.x + b.width) q.x = b.x + b.width - boxDx - boxWidth - 1.0;
    if (boxHeight + q.y + boxDy > b.y + b.height) q.y = b.y + b.height - boxDy - boxHeight - 1.0;
}

bool LabelGeneratorSign::nextPoint(const geo::DoublePointPtr& p) {
    if (geometry.isNull()) return false;
    const DoubleGeometry& g = *geometry;
    while (candidateIndex >= candidates->size) {
        const std::int32_t held = pointsHeld(g);
        if (partIndex >= held) return false;
        const std::int32_t k = g.kinds->data[partIndex];
        const double* x = g.x->data;
        const double* y = g.y->data;
        switch (k) {
            case DoubleGeometry::KIND_POINT:
                addPositionPoints(x[partIndex], y[partIndex], 0.0, 0.0, candidates);
                partIndex += 1;
                break;
            case DoubleGeometry::KIND_LINE: {
                const std::int32_t e = partEnd(g, partIndex);
                addLinePoints(geometry, partIndex, e, candidates);
                partIndex = e;
                break;
            }
            case DoubleGeometry::KIND_AREA: {
                const std::int32_t e = partEnd(g, partIndex);
                addAreaPoints(geometry, partIndex, e, candidates);
                partIndex = e;
                break;
            }
            case DoubleGeometry::KIND_SUBAREA:
                partIndex = partEnd(g, partIndex);
                continue;
            case 10:
                // A symbol's box: its corner here, its width and height in the next point.
                if (partIndex + 1 >= held) {
                    partIndex = held;
                    continue;
                }
                addPositionPoints(x[partIndex], y[partIndex], x[partIndex + 1], y[partIndex + 1], candidates);
                partIndex += 2;
                break;
            default:
                partIndex += 1;
                continue;
        }
        candidateIndex = 0;
    }
    p->x = candidates->x->data[candidateIndex];
    p->y = candidates->y->data[candidateIndex];
    ++candidateIndex;
    return true;
}

void LabelGeneratorSign::addPositionPoints(double x, double y, double width, double height,
                                           const DoublePointBufferPtr& out) {
    out->clear();
    const std::int32_t n = validPositions->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const ValidPosition& p = *ValidPositionPtr(validPositions->elementAt(i));
        double px = x + width / 2 + p.dx;
        switch (p.alignment) {
            case ValidPosition::EAST:
            case ValidPosition::NORTHEAST:
            case ValidPosition::SOUTHEAST: px = x + width + p.dx + boxWidth + boxDx; break;
            case ValidPosition::WEST:
            case ValidPosition::NORTHWEST:
            case ValidPosition::SOUTHWEST: px = x - p.dx + boxDx; break;
            default: break;
        }
        double py = y + height / 2 + p.dy;
        switch (p.alignment) {
            case ValidPosition::NORTH:
            case ValidPosition::NORTHEAST:
            case ValidPosition::NORTHWEST: py = y - p.dy - (boxHeight + boxDy); break;
            case ValidPosition::SOUTH:
            case ValidPosition::SOUTHEAST:
            case ValidPosition::SOUTHWEST: py = y + height + p.dy - boxDy; break;
            default: break;
        }
        out->addPoint(px, py);
    }
}

void LabelGeneratorSign::addAreaPoints(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end,
                                       const DoublePointBufferPtr& out) {
    out->clear();
    spans->clear();
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    g->extendBoundingBox(box);
    const double cx = box->x + box->width / 2;
    const double cy = box->y + box->height / 2;
    addHorizontalSpans(g, first, end, cy, spans, crossings);
    addVerticalSpans(g, first, end, cx, spans, crossings);
    const std::int32_t n = spans->size;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t i = indexOfNearest(spans, cx, cy);
        if (i < 0) break;
        out->addPoint(spans->x->data[i], spans->y->data[i]);
        spans->x->data[i] = lang::Double::NaN;
    }
}

std::int32_t LabelGeneratorSign::indexOfMinY(const DoublePointBufferPtr& b) {
    const DoublePointBuffer& p = *b;
    double least = lang::Double::POSITIVE_INFINITY;
    std::int32_t at = 0;
    for (std::int32_t i = 0; i < p.size; ++i) {
        if (p.y->data[i] < least) {
            least = p.y->data[i];
            at = i;
        }
    }
    return at;
}

std::int32_t LabelGeneratorSign::indexOfMinX(const DoublePointBufferPtr& b) {
    const DoublePointBuffer& p = *b;
    double least = lang::Double::POSITIVE_INFINITY;
    std::int32_t at = 0;
    for (std::int32_t i = 0; i < p.size; ++i) {
        if (p.x->data[i] < least) {
            least = p.x->data[i];
            at = i;
        }
    }
    return at;
}

void LabelGeneratorSign::addVerticalSpans(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end,
                                          double x, const DoublePointBufferPtr& spanPoints,
                                          const DoublePointBufferPtr& crossingPoints) {
    crossingPoints->clear();
    addCrossings(g->x->data, g->y->data, first, end, x, *crossingPoints, false);
    pairCrossings(*crossingPoints, *spanPoints, false, x, [&] { return indexOfMinY(crossingPoints); });
}

void LabelGeneratorSign::addHorizontalSpans(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end,
                                            double y, const DoublePointBufferPtr& spanPoints,
                                            const DoublePointBufferPtr& crossingPoints) {
    crossingPoints->clear();
    addCrossings(g->y->data, g->x->data, first, end, y, *crossingPoints, true);
    pairCrossings(*crossingPoints, *spanPoints, true, y, [&] { return indexOfMinX(crossingPoints); });
}

std::int32_t LabelGeneratorSign::indexOfNearest(const DoublePointBufferPtr& b, double x, double y) {
    const DoublePointBuffer& p = *b;
    double least = lang::Double::POSITIVE_INFINITY;
    std::int32_t at = -1;
    for (std::int32_t i = 0; i < p.size; ++i) {
        const double dx = p.x->data[i] - x;
        if (std::isnan(dx)) continue;
        const double dy = p.y->data[i] - y;
        const double d = dx * dx + dy * dy;
        if (d < least) {
            least = d;
            at = i;
        }
    }
    return at;
}

void LabelGeneratorSign::addLinePoints(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end,
                                       const DoublePointBufferPtr& out) {
    out->clear();
    const double* x = g->x->data;
    const double* y = g->y->data;
    double length = 0.0;
    for (std::int32_t i = first + 1; i < end; ++i) length += std::fabs(x[i] - x[i - 1]) + std::fabs(y[i] - y[i - 1]);
    // A single point, repeated points or a broken coordinate: no fraction to place a sign at.
    if (!(length > 0.0) || !std::isfinite(length)) return;
    const std::int32_t* order = kOneOrder;
    std::int32_t n = 1;
    if (length >= 200.0) {
        order = kFiveOrder;
        n = 5;
    } else if (length >= 100.0) {
        order = kThreeOrder;
        n = 3;
    }
    out->setSize(n);
    std::int32_t segment = first + 1;
    double before = 0.0;
    for (std::int32_t k = 0; k < n; ++k) {
        const double target = (k + 1) * length / (n + 1);
        double seg = std::fabs(x[segment] - x[segment - 1]) + std::fabs(y[segment] - y[segment - 1]);
        while (before + seg < target && segment + 1 < end) {
            before += seg;
            ++segment;
            seg = std::fabs(x[segment] - x[segment - 1]) + std::fabs(y[segment] - y[segment - 1]);
        }
        double f = seg > 0.0 ? (target - before) / seg : 1.0;
        if (f > 1.0) f = 1.0;
        out->x->data[order[k]] = x[segment - 1] + f * (x[segment] - x[segment - 1]);
        out->y->data[order[k]] = y[segment - 1] + f * (y[segment] - y[segment - 1]);
    }
}

LabelPtr LabelGeneratorSign::nextLabel(const LabelPtr& reuse) {
    geo::DoublePoint& p = *point;
    do {
        if (!nextPoint(point)) return LabelPtr();
    } while (!bounds->contains(p.x, p.y));
    if (flexibleLabels) fitIntoBounds(point);
    const double x = lang::Math::floor(p.x) + 0.5;
    const double y = lang::Math::floor(p.y) + 0.5;
    p.x = x;
    p.y = y;
    const SignLabelPtr label =
        lang::Object::instanceOf(reuse, SignLabel::classInfo().get()) ? SignLabelPtr(reuse) : SignLabelPtr(new SignLabel());
    SignLabel& l = *label;
    l.setup(text, LabelGeneratorSignPtr(this));
    l.anchorX = x;
    l.anchorY = y;
    l.setPriority(y);
    l.font = font;
    l.textX = x + textDx;
    l.textY = y + textDy;
    l.haloWidth = haloWidth;
    l.boxX = x + boxDx;
    l.boxY = y + boxDy;
    l.boxWidth = boxWidth;
    l.boxHeight = boxHeight;
    l.borderWidth = borderWidth;
    l.set(l.boxX, l.boxY, l.boxWidth, l.boxHeight);
    return label;
}

TOLV_REGISTER_CLASS_AT_LOAD(LabelGeneratorSign)

}  // namespace com::kest::map::tarnel::layout::labeling::sign
