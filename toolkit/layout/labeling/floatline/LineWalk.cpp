#include "toolkit/layout/labeling/floatline/LineWalk.h"

#include <cmath>

#include "sdf/util/StringUtil.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

using geo::DoubleGeometry;

java::lang::CharArrayPtr displayChars(const java::lang::StringPtr& text) {
    if (text.isNull()) return java::lang::CharArrayPtr(new java::lang::CharArray(0));
    return ::com::kest::sdf::util::StringUtil::reverseRightToLeftChars(text);
}

std::int32_t linePointsHeld(const DoubleGeometry& g) {
    if (g.x.isNull() || g.y.isNull() || g.kinds.isNull()) return 0;
    std::int32_t n = g.size;
    if (g.x->length < n) n = g.x->length;
    if (g.y->length < n) n = g.y->length;
    if (g.kinds->length < n) n = g.kinds->length;
    return n;
}

void nextLinePart(const geo::DoubleGeometryPtr& geometry, std::int32_t& start, std::int32_t& end) {
    if (geometry.isNull()) {
        start = 0;
        end = 0;
        return;
    }
    const DoubleGeometry& g = *geometry;
    const std::int32_t held = linePointsHeld(g);
    std::int32_t i = end < 0 ? 0 : end;
    while (i < held && g.kinds->data[i] != DoubleGeometry::KIND_LINE) ++i;
    if (i >= held) {
        start = g.size;
        end = g.size;
        return;
    }
    start = i;
    const std::int32_t e = g.endOfPart(i + 1);
    end = e < held ? e : held;
}

std::int32_t lineMidpoint(const geo::DoubleGeometryPtr& g, std::int32_t start, std::int32_t end,
                          const geo::DoublePointPtr& centre, const geo::DoublePointPtr& direction) {
    const double length = geo::GeometryUtils::polylineLength(g, start, end);
    if (!(length > 0.0) || !std::isfinite(length)) return -1;
    const std::int32_t s = geo::GeometryUtils::pointAtDistance(g, start, end, length * 0.5, centre, direction);
    if (s < start || s + 1 >= end) return -1;
    if (!std::isfinite(centre->x) || !std::isfinite(centre->y)) return -1;
    if (!direction.isNull() && (!std::isfinite(direction->x) || !std::isfinite(direction->y))) return -1;
    return s;
}

LineTextStyle readLineTextStyle(const ::com::kest::sdf::SDFNodePtr& config) {
    using util::sdf::SDFUtil;
    const auto key = [](const char* k) { return java::lang::String::fromUTF8(k); };
    LineTextStyle s;
    s.textColor = SDFUtil::getColor(config, key("textColor"), render::RenderColor::BLACK());
    s.textBorderColor = SDFUtil::getColor(config, key("textBorderColor"), render::RenderColorPtr());
    s.textBorderWidth = config->getDouble(key("textBorderWidth"), 0.15);
    s.textShadowColor = SDFUtil::getColor(config, key("textShadowColor"), render::RenderColorPtr());
    s.textShadowXOffset = config->getInt(key("textShadowXOffset"), 1);
    s.textShadowYOffset = config->getInt(key("textShadowYOffset"), 1);
    return s;
}

RunPlan planRuns(bool reversed, std::int32_t s, std::int32_t start, std::int32_t end) {
    if (reversed) return {s + 1, end, s, start - 1};
    return {s, start - 1, s + 1, end};
}

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
