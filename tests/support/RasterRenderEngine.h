#pragma once
// A recording engine that also draws, into an ARGB array laid out as BufferedRenderImage's, with
// anti-aliased coverage (16 samples per pixel), straight alpha and source-over. Coordinates go
// through the engine's matrix (with the divide); widths stay in device pixels. Text is drawn as
// box glyphs: a 5 x 8 box per non-blank character on the baseline, 7 pixels apart. Offscreen
// images have an array and a raster engine of their own. A test tool: no code under test depends
// on it.
#include <cstdint>

#include "support/RasterPath.h"
#include "support/RecordingRenderEngine.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/render/OfflineRenderImage.h"

namespace velmo::test {

class RasterRenderEngine;
using RasterRenderEnginePtr = ::tolv::base::java::lang::TypedPtr<RasterRenderEngine, RecordingRenderEnginePtr>;

class RasterRenderEngine : public ::tolv::base::java::lang::Extends<RasterRenderEngine, RecordingRenderEngine> {
    TOLV_CLASS(RasterRenderEngine, "velmo.test.RasterRenderEngine", None)
public:
    // The largest offscreen or engine image, in pixels.
    static constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

    // A transparent image of its own. IllegalArgumentException for a negative size,
    // OutOfMemoryError above kMaxPixels.
    RasterRenderEngine(std::int32_t width, std::int32_t height);
    // Draws into the given array of at least width * height pixels.
    RasterRenderEngine(const ::tolv::base::java::lang::IntArrayPtr& pixels, std::int32_t width, std::int32_t height);
    RasterRenderEngine(const RasterRenderEngine&) = default;

    using render::RenderEngine::toString;

    const ::tolv::base::java::lang::IntArrayPtr& pixels() const { return pixels_; }
    std::int32_t imageWidth() const { return width_; }
    std::int32_t imageHeight() const { return height_; }
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const;

    bool isOfflineImageSupported() override;
    render::OfflineRenderImagePtr createOfflineImage(std::int32_t width, std::int32_t height) override;
    using render::RenderEngine::createOfflineImage;

    void clear() override;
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

    // width * height after the size checks.
    static std::int32_t checkedPixelCount(std::int32_t width, std::int32_t height);

private:
    raster::Point toDevice(double x, double y) const;
    // The flattening tolerance in user units that stays within 0.1 device pixels.
    double userTolerance() const;
    raster::Polyline deviceLine(const raster::Contour& user, bool closed) const;
    void fillUser(const std::vector<raster::Contour>& user, bool nonZero);
    void strokeUser(const std::vector<raster::Polyline>& user, double width, bool dashed);
    void drawText(const ::tolv::base::java::lang::StringPtr& text, double x, double y, double angle, bool border);
    void drawGeometry(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g, bool outline);
    void drawPixels(const std::int32_t* source, std::int32_t w, std::int32_t h, double x, double y);

    ::tolv::base::java::lang::IntArrayPtr pixels_;
    std::int32_t width_;
    std::int32_t height_;
};

// An offscreen image of the raster engine: a transparent array and an engine drawing into it.
class RasterOfflineImage;
using RasterOfflineImagePtr = ::tolv::base::java::lang::TypedPtr<RasterOfflineImage, ::tolv::base::java::lang::ObjectPtr>;

class RasterOfflineImage : public ::tolv::base::java::lang::Extends<RasterOfflineImage, ::tolv::base::java::lang::Object,
                                                                      render::OfflineRenderImage> {
    TOLV_CLASS(RasterOfflineImage, "velmo.test.RasterOfflineImage", None)
public:
    RasterOfflineImage(std::int32_t width, std::int32_t height);
    RasterOfflineImage(const RasterOfflineImage&) = default;

    std::int32_t getWidth() override;
    std::int32_t getHeight() override;
    void beginUse(const ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr& listener) override;
    void endUse() override;
    bool isAvailable() override;
    // The nearest pixels as a BufferedRenderImage.
    render::RenderImagePtr getScaledInstance(std::int32_t width, std::int32_t height) override;
    // The image's own array.
    ::tolv::base::java::lang::IntArrayPtr getPixels() override;
    render::RenderEnginePtr getRenderEngine() override;

private:
    ::tolv::base::java::lang::IntArrayPtr pixels_;
    std::int32_t width_;
    std::int32_t height_;
    RasterRenderEnginePtr engine_;
};

}  // namespace velmo::test
