#pragma once
// The one drawing interface between the toolkit and a paint device. The base holds the drawing
// state and implements every state operation; drawing operations and font metrics are left to
// the concrete engines and throw "NOT IMPLEMENTED" here. The state is sticky: nothing restores
// it, so each drawing step sets what it needs before it draws.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderFont.h"
#include "toolkit/render/RenderImage.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(OfflineRenderImage, RenderImagePtr);

TOLV_DECLARE_PTR(RenderEngine, java::lang::ObjectPtr);
class RenderEngine : public java::lang::Extends<RenderEngine, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(RenderEngine, "com.kest.map.tarnel.render.RenderEngine", None)
public:
    // Line joins, caps, fill rules, qualities and polyline styles.
    static constexpr std::int32_t JOIN_BEVEL = 0;
    static constexpr std::int32_t JOIN_ROUND = 1;
    static constexpr std::int32_t JOIN_MITER = 2;
    static constexpr std::int32_t CAP_BUTT = 0;
    static constexpr std::int32_t CAP_ROUND = 1;
    static constexpr std::int32_t CAP_SQUARE = 2;
    static constexpr std::int32_t FILL_EVEN_ODD = 0;
    static constexpr std::int32_t FILL_NON_ZERO = 1;
    static constexpr std::int32_t QUALITY_HIGH = 1;
    static constexpr std::int32_t QUALITY_LOW = 2;
    static constexpr std::int32_t STYLE_NORMAL = 0;
    static constexpr std::int32_t STYLE_DASHED = 1;

    RenderEngine();
    // Shares every referenced object (bounds, cache, colour, font, matrices, context).
    RenderEngine(const RenderEngine&) = default;
    ~RenderEngine() override;

    // The state text.
    java::lang::StringPtr toString() override;

    // 1 gives round, anything else butt; the join is kept.
    virtual void setLineCap(std::int32_t cap);
    virtual void setLineJoinAndCap(std::int32_t join, std::int32_t cap);
    virtual std::int32_t getLineJoin();
    virtual std::int32_t getLineCap();
    virtual void setFillRule(std::int32_t rule);
    virtual void setQuality(std::int32_t q);
    // Written into the engine's own box; the transformed-bounds cache is kept.
    virtual void setBounds(double x, double y, double width, double height);
    virtual void setSize(double width, double height);
    // The engine's own box, for reading.
    virtual geo::BoundingBoxPtr getBounds();
    // The bounds seen through the inverse transformation, cached until a different matrix is set.
    virtual geo::BoundingBoxPtr getTransformedBounds();
    // Keeps the caller's object.
    virtual void setColor(const RenderColorPtr& c);
    virtual RenderColorPtr getColor();
    virtual void setPolylineWidth(double w);
    virtual void setBorderWidth(double w);
    virtual void setPolylineSegmentLength(double l);
    virtual void setPolylineStyle(std::int32_t style);
    // Keeps the caller's object.
    virtual void setFont(const RenderFontPtr& f);
    virtual double getFontAscent();
    virtual double getFontDescent();
    virtual double getFontWidth(const java::lang::StringPtr& text);
    virtual double getFontWidth(char16_t c);
    // Null means identity. Keeps the caller's object; an equal matrix keeps the cache.
    virtual void setTransformation(const geo::PerspectiveMatrixPtr& m);
    virtual geo::PerspectiveMatrixPtr getTransformation();
    virtual void beginFrame();
    virtual void endFrame();
    virtual void setRenderContext(const RenderContextPtr& context);
    virtual void flush();
    virtual void clear();
    virtual void renderLine(double x1, double y1, double x2, double y2);
    virtual void renderRectangle(double x, double y, double width, double height);
    virtual void renderFilledRectangle(double x, double y, double width, double height);
    virtual void renderEllipse(double x, double y, double width, double height);
    virtual void renderFilledEllipse(double x, double y, double width, double height);
    virtual void renderRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    virtual void renderFilledRoundRect(double x, double y, double width, double height, double arcWidth,
                                       double arcHeight);
    virtual void renderString(const java::lang::StringPtr& text, double x, double y);
    virtual void renderStringBorder(const java::lang::StringPtr& text, double x, double y);
    virtual void renderRotatedString(const java::lang::StringPtr& text, double x, double y, double angle);
    virtual void renderRotatedStringBorder(const java::lang::StringPtr& text, double x, double y, double angle);
    virtual void renderGeometry(const geo::DoubleGeometryPtr& g);
    virtual void renderGeometryOutline(const geo::DoubleGeometryPtr& g);
    virtual void renderImage(const RenderImagePtr& image, double x, double y);
    virtual bool isOfflineImageSupported();
    // The two-argument form with the bounds' width and height truncated (saturating, NaN 0).
    virtual OfflineRenderImagePtr createOfflineImage();
    virtual OfflineRenderImagePtr createOfflineImage(std::int32_t width, std::int32_t height);
    // The box of a block of lines: x the margin, y the line step (ascent + descent + margin),
    // width the widest line plus twice the margin, height the number of non-empty lines times the step.
    virtual void getStringBounds(const java::lang::StringPtr& text, double margin, const geo::BoundingBoxPtr& out);
    // Appends the state text.
    virtual void toString(const java::lang::StringBufferPtr& out);

    // Does nothing: engines that read keys call it first.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

protected:
    // The font scale of the current context; 1 without one.
    double currentFontScale();

    std::int32_t lineJoin = JOIN_BEVEL;
    std::int32_t lineCap = CAP_BUTT;
    std::int32_t fillRule = FILL_EVEN_ODD;
    std::int32_t quality = 0;
    geo::BoundingBoxPtr bounds;
    geo::BoundingBoxPtr transformedBounds;
    RenderColorPtr color;
    double polylineWidth = 1.0;
    double borderWidth = 0.0;
    RenderContextPtr renderContext;
    std::int32_t polylineStyle = STYLE_NORMAL;
    double polylineSegmentLength = 20.0;
    RenderFontPtr font;
    geo::PerspectiveMatrixPtr transformation;
    geo::PerspectiveMatrixPtr previousTransformation;
};

}  // namespace com::kest::map::tarnel::render
