#pragma once
// The part walk and the middle-out plan shared by the line label generators: line parts of a
// geometry one after another, the midpoint of a part, and where the two runs of characters
// either side of the middle start and stop.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

// The characters in display order (right-to-left runs reversed); none for a null text.
java::lang::CharArrayPtr displayChars(const java::lang::StringPtr& text);

// The points whose coordinates and kinds the geometry's arrays really hold.
std::int32_t linePointsHeld(const geo::DoubleGeometry& g);

// The next line part at or after end: start becomes its first point, end one past its last point;
// start is the point count when no line is left (0 without a geometry).
void nextLinePart(const geo::DoubleGeometryPtr& g, std::int32_t& start, std::int32_t& end);

// The label of the next part that can carry the text, the handed-back label reused when it is of
// the generator's kind: layoutPart, then nextPart, part after part; null once they run out.
template <class LabelType, class Generator>
LabelPtr nextLineLabel(Generator& g, const LabelPtr& reuse) {
    using LabelTypePtr = java::lang::TypedPtr<LabelType, LabelPtr>;
    if (g.geometry.isNull()) return LabelPtr();
    const LabelTypePtr label = java::lang::Object::instanceOf(reuse, LabelType::classInfo().get())
                                   ? LabelTypePtr(reuse)
                                   : LabelTypePtr(new LabelType());
    while (g.partStart < g.geometry->size) {
        const bool placed = g.layoutPart(label);
        g.nextPart();
        if (placed) return label;
    }
    return LabelPtr();
}

// The text keys both line label kinds read: colour (black by default), halo colour and width (a
// fraction of the ascent, 0.15 by default), shadow colour and offsets (1 and 1 by default).
struct LineTextStyle {
    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    double textBorderWidth;
    render::RenderColorPtr textShadowColor;
    std::int32_t textShadowXOffset;
    std::int32_t textShadowYOffset;
};
LineTextStyle readLineTextStyle(const ::com::kest::sdf::SDFNodePtr& config);
// Sets a line generator's text fields from its configuration.
template <class Generator>
void applyLineTextStyle(Generator& g, const ::com::kest::sdf::SDFNodePtr& config) {
    const LineTextStyle style = readLineTextStyle(config);
    g.textColor = style.textColor;
    g.textBorderColor = style.textBorderColor;
    g.textBorderWidth = style.textBorderWidth;
    g.textShadowColor = style.textShadowColor;
    g.textShadowXOffset = style.textShadowXOffset;
    g.textShadowYOffset = style.textShadowYOffset;
}

// The point halfway along the part into centre, the unit direction there into direction (when not
// null), and the first point of the segment holding it; -1 for a part without a usable length.
std::int32_t lineMidpoint(const geo::DoubleGeometryPtr& g, std::int32_t start, std::int32_t end,
                          const geo::DoublePointPtr& centre, const geo::DoublePointPtr& direction);

// Where the runs go from the midpoint segment s: the characters before the middle walk from
// beforeVertex toward beforeStop, those after it from afterVertex toward afterStop (both stops
// exclusive). A reversed text swaps the directions.
struct RunPlan {
    std::int32_t beforeVertex, beforeStop, afterVertex, afterStop;
};
RunPlan planRuns(bool reversed, std::int32_t s, std::int32_t start, std::int32_t end);

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
