#pragma once
// A render engine for hosts that draw with Cairo: an ARGB image surface of its own (or one the
// host hands in), text laid out by Pango. Coordinates go through the engine's matrix; stroke
// widths and text sizes stay in device pixels, as on a screen painter. Offline images have a
// surface and an engine of their own, so the street map can keep its frame image.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/render/OfflineRenderImage.h"
#include "toolkit/render/RenderEngine.h"

namespace velmo::examples {

namespace render = ::com::kest::map::tarnel::render;

class CairoRenderEngine;
using CairoRenderEnginePtr = ::tolv::base::java::lang::TypedPtr<CairoRenderEngine, render::RenderEnginePtr>;

class CairoRenderEngine : public ::tolv::base::java::lang::Extends<CairoRenderEngine, render::RenderEngine> {
    TOLV_CLASS(CairoRenderEngine, "velmo.examples.CairoRenderEngine", None)
public:
    // A transparent image of its own; std::invalid_argument for a size Cairo cannot make.
    CairoRenderEngine(std::int32_t width, std::int32_t height);
    // Draws on the host's surface of that size in device pixels, which it keeps a reference to.
    CairoRenderEngine(cairo_surface_t* surface, std::int32_t width, std::int32_t height);
    CairoRenderEngine(const CairoRenderEngine&) = delete;
    ~CairoRenderEngine() override;

    cairo_surface_t* surface() const { return surface_; }
    std::int32_t imageWidth() const { return width_; }
    std::int32_t imageHeight() const { return height_; }
    // The image as straight-alpha ARGB words, row by row; std::logic_error for a surface that is
    // no image.
    ::tolv::base::java::lang::IntArrayPtr argbPixels();
    // Throws std::runtime_error when the file cannot be written (or the surface holds no image).
    void writePng(const std::string& path);

    void setBounds(double x, double y, double width, double height) override;
    void setQuality(std::int32_t q) override;
    double getFontAscent() override;
    double getFontDescent() override;
    double getFontWidth(const ::tolv::base::java::lang::StringPtr& text) override;
    double getFontWidth(char16_t c) override;
    bool isOfflineImageSupported() override;
    render::OfflineRenderImagePtr createOfflineImage(std::int32_t width, std::int32_t height) override;
    using render::RenderEngine::createOfflineImage;

    void clear() override;
    void flush() override;
    void renderLine(double x1, double y1, double x2, double y2) override;
    void renderRectangle(double x, double y, double width, double height) override;
    void renderFilledRectangle(double x, double y, double width, double height) override;
    void renderEllipse(double x, double y, double width, double height) override;
    void renderFilledEllipse(double x, double y, double width, double height) override;
    void renderRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) override;
    void renderFilledRoundRect(double x, double y, double width, double height, double arcWidth,
                               double arcHeight) override;
    void renderString(const ::tolv::base::java::lang::StringPtr& text, double x, double y) override;
    void renderStringBorder(const ::tolv::base::java::lang::StringPtr& text, double x, double y) override;
    void renderRotatedString(const ::tolv::base::java::lang::StringPtr& text, double x, double y,
                             double angle) override;
    void renderRotatedStringBorder(const ::tolv::base::java::lang::StringPtr& text, double x, double y,
                                   double angle) override;
    void renderGeometry(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) override;
    void renderGeometryOutline(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) override;
    void renderImage(const render::RenderImagePtr& image, double x, double y) override;

private:
    void start();
    void toDevice(double& x, double& y) const;
    // The affine part of the matrix as Cairo's; false for a projective matrix.
    bool affine(cairo_matrix_t& out) const;
    void useColor();
    void stroke(double width, bool dashed);
    // Builds the shape's path in user coordinates under the matrix, then fills or strokes it.
    void shape(void (*build)(cairo_t*, double, double, double, double, double, double), double x, double y,
               double w, double h, double aw, double ah, bool fill);
    // The layout holding the text in the current font at the context's font scale.
    PangoLayout* layoutFor(const ::tolv::base::java::lang::StringPtr& text);
    PangoLayout* layoutFor(const char* utf8, int bytes);
    void useFont();
    void drawText(const ::tolv::base::java::lang::StringPtr& text, double x, double y, double angle, bool border);
    void drawGeometry(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g, bool outline);
    void drawSurface(cairo_surface_t* image, double x, double y);

    cairo_surface_t* surface_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    cairo_t* cr_ = nullptr;
    PangoLayout* layout_ = nullptr;
    PangoFontDescription* fontDescription_ = nullptr;
    // The font the layout was set up for: name, style and pixel size.
    std::string fontKey_;
    double ascent_ = 0.0;
    double descent_ = 0.0;
};

// An offscreen image of the Cairo engine: a transparent surface and an engine drawing into it.
class CairoOfflineImage;
using CairoOfflineImagePtr = ::tolv::base::java::lang::TypedPtr<CairoOfflineImage, ::tolv::base::java::lang::ObjectPtr>;

class CairoOfflineImage : public ::tolv::base::java::lang::Extends<CairoOfflineImage, ::tolv::base::java::lang::Object,
                                                                     render::OfflineRenderImage> {
    TOLV_CLASS(CairoOfflineImage, "velmo.examples.CairoOfflineImage", None)
public:
    CairoOfflineImage(std::int32_t width, std::int32_t height);
    CairoOfflineImage(const CairoOfflineImage&) = default;

    std::int32_t getWidth() override;
    std::int32_t getHeight() override;
    void beginUse(const ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr& listener) override;
    void endUse() override;
    bool isAvailable() override;
    render::RenderImagePtr getScaledInstance(std::int32_t width, std::int32_t height) override;
    // A copy of the image as straight-alpha ARGB words.
    ::tolv::base::java::lang::IntArrayPtr getPixels() override;
    render::RenderEnginePtr getRenderEngine() override;

    cairo_surface_t* surface() const { return engine_->surface(); }

private:
    CairoRenderEnginePtr engine_;
};

}  // namespace velmo::examples
