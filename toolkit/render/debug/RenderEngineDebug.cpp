#include "toolkit/render/debug/RenderEngineDebug.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/System.h"
#include "toolkit/render/debug/DeviceFreeMetrics.h"

namespace com::kest::map::tarnel::render::debug {

namespace lang = java::lang;
using ::com::kest::debug::Debug;

namespace {
lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }
}  // namespace

RenderEngineDebug::RenderEngineDebug() : out(lang::System::out()) {
    if (Debug::infoEnabled) Debug::info(s("CREATE!"));
}

RenderEngineDebug::~RenderEngineDebug() = default;

template <class... Pieces>
void RenderEngineDebug::line(const char* name, const Pieces&... pieces) {
    out->print(s(name));
    out->print(u'(');
    [[maybe_unused]] bool first = true;
    ([&] {
        if (!first) out->print(u',');
        first = false;
        out->print(pieces);
    }(), ...);
    out->println(s(")"));
}

void RenderEngineDebug::setColor(const RenderColorPtr& c) { line("setColor", lang::ObjectPtr(c)); }

void RenderEngineDebug::setFont(const RenderFontPtr& f) {
    line("setFont", f.isNull() ? s("null") : f->toString(currentFontScale()));
}

double RenderEngineDebug::getFontAscent() {
    line("getFontAscent");
    return metrics::kAscent;
}

double RenderEngineDebug::getFontDescent() {
    line("getFontDescent");
    return metrics::kDescent;
}

double RenderEngineDebug::getFontWidth(const lang::StringPtr& text) {
    line("getFontWidth", text);
    return metrics::widthOf(text);
}

double RenderEngineDebug::getFontWidth(char16_t c) {
    line("getFontWidth", c);
    return metrics::kAdvance;
}

void RenderEngineDebug::clear() { line("clear"); }

void RenderEngineDebug::renderLine(double x1, double y1, double x2, double y2) { line("renderLine", x1, y1, x2, y2); }

void RenderEngineDebug::renderRectangle(double x, double y, double w, double h) { line("renderRectangle", x, y, w, h); }

void RenderEngineDebug::renderFilledRectangle(double x, double y, double w, double h) {
    line("renderFilledRectangle", x, y, w, h);
}

void RenderEngineDebug::renderEllipse(double x, double y, double w, double h) { line("renderEllipse", x, y, w, h); }

void RenderEngineDebug::renderFilledEllipse(double x, double y, double w, double h) {
    line("renderFilledEllipse", x, y, w, h);
}

void RenderEngineDebug::renderRoundRect(double x, double y, double w, double h, double aw, double ah) {
    line("renderRoundRect", x, y, w, h, aw, ah);
}

void RenderEngineDebug::renderFilledRoundRect(double x, double y, double w, double h, double aw, double ah) {
    line("renderFilledRoundRect", x, y, w, h, aw, ah);
}

void RenderEngineDebug::renderString(const lang::StringPtr& text, double x, double y) {
    line("renderString", text, x, y);
}

void RenderEngineDebug::renderStringBorder(const lang::StringPtr& text, double x, double y) {
    line("renderStringBorder", text, x, y);
}

void RenderEngineDebug::renderRotatedString(const lang::StringPtr& text, double x, double y, double angle) {
    line("renderRotatedString", text, x, y, angle);
}

void RenderEngineDebug::renderRotatedStringBorder(const lang::StringPtr& text, double x, double y, double angle) {
    line("renderRotatedStringBorder", text, x, y, angle);
}

void RenderEngineDebug::renderGeometry(const geo::DoubleGeometryPtr& g) { line("renderGeometry", lang::ObjectPtr(g)); }

void RenderEngineDebug::renderGeometryOutline(const geo::DoubleGeometryPtr& g) {
    line("renderGeometryOutline", lang::ObjectPtr(g));
}

// The image itself is not printed: the two words stand for it and for the listener.
void RenderEngineDebug::renderImage(const RenderImagePtr&, double x, double y) {
    line("renderImage", s("image"), x, y, s("listener"));
}

void RenderEngineDebug::renderPolyline(const lang::ObjectPtr& o) { line("renderPolyline", o); }
void RenderEngineDebug::renderPolylineBorder(const lang::ObjectPtr& o) { line("renderPolylineBorder", o); }
void RenderEngineDebug::renderPolygon(const lang::ObjectPtr& o) { line("renderPolygon", o); }
void RenderEngineDebug::renderPolygonBorder(const lang::ObjectPtr& o) { line("renderPolygonBorder", o); }

void RenderEngineDebug::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    RenderEngine::init(config, locator);
    metrics::configureSize(*this, config);
}

TOLV_REGISTER_CLASS_AT_LOAD(RenderEngineDebug)

}  // namespace com::kest::map::tarnel::render::debug
