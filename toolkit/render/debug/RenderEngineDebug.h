#pragma once
// An engine that draws nothing but prints one line per drawing call with its arguments on the
// standard output stream, and answers font metrics as the empty engine does. A line is printed
// piece by piece, so lines of two threads on the same stream may interleave.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/io/PrintStream.h"
#include "toolkit/render/RenderEngine.h"

namespace com::kest::map::tarnel::render::debug {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderEngineDebug, RenderEnginePtr);
class RenderEngineDebug : public java::lang::Extends<RenderEngineDebug, RenderEngine> {
    TOLV_CLASS(RenderEngineDebug, "com.kest.map.tarnel.render.debug.RenderEngineDebug", Default)
public:
    // Logs "CREATE!" when info messages are on.
    RenderEngineDebug();
    // Shares the stream; logs nothing.
    RenderEngineDebug(const RenderEngineDebug&) = default;
    ~RenderEngineDebug() override;

    using RenderEngine::toString;

    void setColor(const RenderColorPtr& c) override;
    void setFont(const RenderFontPtr& f) override;
    double getFontAscent() override;
    double getFontDescent() override;
    double getFontWidth(const java::lang::StringPtr& text) override;
    double getFontWidth(char16_t c) override;
    void clear() override;
    void renderLine(double x1, double y1, double x2, double y2) override;
    void renderRectangle(double x, double y, double width, double height) override;
    void renderFilledRectangle(double x, double y, double width, double height) override;
    void renderEllipse(double x, double y, double width, double height) override;
    void renderFilledEllipse(double x, double y, double width, double height) override;
    void renderRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) override;
    void renderFilledRoundRect(double x, double y, double width, double height, double arcWidth,
                               double arcHeight) override;
    void renderString(const java::lang::StringPtr& text, double x, double y) override;
    void renderStringBorder(const java::lang::StringPtr& text, double x, double y) override;
    void renderRotatedString(const java::lang::StringPtr& text, double x, double y, double angle) override;
    void renderRotatedStringBorder(const java::lang::StringPtr& text, double x, double y, double angle) override;
    void renderGeometry(const geo::DoubleGeometryPtr& g) override;
    void renderGeometryOutline(const geo::DoubleGeometryPtr& g) override;
    void renderImage(const RenderImagePtr& image, double x, double y) override;

    // Not called by the toolkit; each prints the object's text.
    virtual void renderPolyline(const java::lang::ObjectPtr& o);
    virtual void renderPolylineBorder(const java::lang::ObjectPtr& o);
    virtual void renderPolygon(const java::lang::ObjectPtr& o);
    virtual void renderPolygonBorder(const java::lang::ObjectPtr& o);

    // "renderHeight" and "renderWidth" (500 each by default) as the bounds.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

private:
    // Prints each piece, then ")" and the line end.
    template <class... Pieces>
    void line(const char* name, const Pieces&... pieces);

    java::io::PrintStreamPtr out;
};

}  // namespace com::kest::map::tarnel::render::debug
