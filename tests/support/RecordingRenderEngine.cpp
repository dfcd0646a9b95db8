#include "support/RecordingRenderEngine.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/render/debug/DeviceFreeMetrics.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;
namespace metrics = ::com::kest::map::tarnel::render::debug::metrics;

std::string runtimeDouble(double d) { return lang::Double::toString(d)->toUTF8(); }

namespace {
std::string textOf(const lang::StringPtr& s) { return s.isNull() ? "null" : std::string(s->toUTF8()); }
std::string textOf(const lang::ObjectPtr& o) { return o.isNull() ? "null" : textOf(o->toString()); }
}  // namespace

std::string DrawingState::text() const {
    std::string out = "color=";
    if (hasColor) {
        out += runtimeDouble(red) + "," + runtimeDouble(green) + "," + runtimeDouble(blue) + "," + runtimeDouble(alpha);
    } else {
        out += "null";
    }
    out += " font=" + font + " width=" + runtimeDouble(polylineWidth) + " border=" + runtimeDouble(borderWidth) +
           " cap=" + std::to_string(cap) + " join=" + std::to_string(join) + " fill=" + std::to_string(fillRule) +
           " quality=" + std::to_string(quality) + " style=" + std::to_string(polylineStyle) +
           " segment=" + runtimeDouble(segmentLength) + " matrix=";
    if (!hasTransformation) return out + "none";
    for (int i = 0; i < 9; ++i) out += (i == 0 ? "" : ",") + runtimeDouble(matrix[i]);
    return out;
}

std::string DrawingCall::line() const {
    std::string out = name + "(";
    bool first = true;
    if (!text.empty()) {
        out += text;
        first = false;
    }
    for (double n : numbers) {
        if (!first) out += ",";
        first = false;
        out += runtimeDouble(n);
    }
    return out + ")";
}

std::string DrawingCall::lineWithState() const { return line() + " " + state.text(); }

DrawingState RecordingRenderEngine::snapshot() const {
    DrawingState s;
    if (!color.isNull()) {
        s.hasColor = true;
        s.red = color->red;
        s.green = color->green;
        s.blue = color->blue;
        s.alpha = color->alpha;
    }
    s.font = font.isNull() ? "null" : textOf(font->toString(1.0));
    s.polylineWidth = polylineWidth;
    s.borderWidth = borderWidth;
    s.segmentLength = polylineSegmentLength;
    s.cap = lineCap;
    s.join = lineJoin;
    s.fillRule = fillRule;
    s.quality = quality;
    s.polylineStyle = polylineStyle;
    if (!transformation.isNull()) {
        const auto& m = *transformation;
        s.hasTransformation = true;
        const double values[9] = {m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7, m.m8};
        for (int i = 0; i < 9; ++i) s.matrix[i] = values[i];
    }
    return s;
}

void RecordingRenderEngine::record(const char* name, std::vector<double> numbers, std::string text,
                                   lang::ObjectPtr object) {
    calls_.push_back({name, std::move(numbers), std::move(text), std::move(object), snapshot()});
}

std::vector<std::string> RecordingRenderEngine::lines() const {
    std::vector<std::string> out;
    for (const DrawingCall& c : calls_) out.push_back(c.line());
    return out;
}

double RecordingRenderEngine::getFontAscent() { return metrics::kAscent; }
double RecordingRenderEngine::getFontDescent() { return metrics::kDescent; }
double RecordingRenderEngine::getFontWidth(const lang::StringPtr& text) { return metrics::widthOf(text); }
double RecordingRenderEngine::getFontWidth(char16_t) { return metrics::kAdvance; }
void RecordingRenderEngine::clear() { record("clear", {}); }
void RecordingRenderEngine::renderLine(double x1, double y1, double x2, double y2) {
    record("renderLine", {x1, y1, x2, y2});
}
void RecordingRenderEngine::renderRectangle(double x, double y, double w, double h) {
    record("renderRectangle", {x, y, w, h});
}
void RecordingRenderEngine::renderFilledRectangle(double x, double y, double w, double h) {
    record("renderFilledRectangle", {x, y, w, h});
}
void RecordingRenderEngine::renderEllipse(double x, double y, double w, double h) {
    record("renderEllipse", {x, y, w, h});
}
void RecordingRenderEngine::renderFilledEllipse(double x, double y, double w, double h) {
    record("renderFilledEllipse", {x, y, w, h});
}
void RecordingRenderEngine::renderRoundRect(double x, double y, double w, double h, double aw, double ah) {
    record("renderRoundRect", {x, y, w, h, aw, ah});
}
void RecordingRenderEngine::renderFilledRoundRect(double x, double y, double w, double h, double aw, double ah) {
    record("renderFilledRoundRect", {x, y, w, h, aw, ah});
}
void RecordingRenderEngine::renderString(const lang::StringPtr& text, double x, double y) {
    record("renderString", {x, y}, textOf(text));
}
void RecordingRenderEngine::renderStringBorder(const lang::StringPtr& text, double x, double y) {
    record("renderStringBorder", {x, y}, textOf(text));
}
void RecordingRenderEngine::renderRotatedString(const lang::StringPtr& text, double x, double y, double angle) {
    record("renderRotatedString", {x, y, angle}, textOf(text));
}
void RecordingRenderEngine::renderRotatedStringBorder(const lang::StringPtr& text, double x, double y, double angle) {
    record("renderRotatedStringBorder", {x, y, angle}, textOf(text));
}
void RecordingRenderEngine::renderGeometry(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) {
    record("renderGeometry", {}, textOf(lang::ObjectPtr(g)), lang::ObjectPtr(g));
}
void RecordingRenderEngine::renderGeometryOutline(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) {
    record("renderGeometryOutline", {}, textOf(lang::ObjectPtr(g)), lang::ObjectPtr(g));
}
void RecordingRenderEngine::renderImage(const render::RenderImagePtr& image, double x, double y) {
    record("renderImage", {x, y}, image.isNull() ? "null" : "image", image.objectPtr());
}

TOLV_REGISTER_CLASS_AT_LOAD(RecordingRenderEngine)

}  // namespace velmo::test
