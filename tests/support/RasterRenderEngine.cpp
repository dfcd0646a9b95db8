#include "support/RasterRenderEngine.h"

#include <algorithm>
#include <cmath>

#include "support/RasterCanvas.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/render/BufferedRenderImage.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
using raster::Contour;
using raster::Point;
using raster::Polyline;

namespace {

// The colour's getters (x 255 in float, truncated), clamped: the packed forms spill.
raster::Rgba rgbaOf(render::RenderColor& c) {
    auto clamp = [](std::int32_t v) { return std::clamp(v, 0, 255); };
    return {clamp(c.getRed()), clamp(c.getGreen()), clamp(c.getBlue()), clamp(c.getAlpha())};
}

bool blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0; }

std::int32_t roundHalfUp(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

}  // namespace

std::int32_t RasterRenderEngine::checkedPixelCount(std::int32_t w, std::int32_t h) {
    if (w < 0 || h < 0) throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    const std::int64_t count = static_cast<std::int64_t>(w) * h;
    if (count > kMaxPixels) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    return static_cast<std::int32_t>(count);
}

RasterRenderEngine::RasterRenderEngine(std::int32_t w, std::int32_t h)
    : RasterRenderEngine(lang::IntArrayPtr(new lang::IntArray(checkedPixelCount(w, h))), w, h) {}

RasterRenderEngine::RasterRenderEngine(const lang::IntArrayPtr& p, std::int32_t w, std::int32_t h)
    : pixels_(p), width_(w), height_(h) {
    if (p.isNull() || p->length < checkedPixelCount(w, h)) {
        throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    }
    setBounds(0, 0, w, h);
}

std::uint32_t RasterRenderEngine::pixel(std::int32_t x, std::int32_t y) const {
    return static_cast<std::uint32_t>(pixels_->data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                                    static_cast<std::size_t>(x)]);
}

bool RasterRenderEngine::isOfflineImageSupported() { return true; }

render::OfflineRenderImagePtr RasterRenderEngine::createOfflineImage(std::int32_t w, std::int32_t h) {
    return render::OfflineRenderImagePtr(RasterOfflineImagePtr(new RasterOfflineImage(w, h)));
}

Point RasterRenderEngine::toDevice(double x, double y) const {
    if (transformation.isNull()) return {x, y};
    const geo::PerspectiveMatrix& m = *transformation;
    const double k = 1.0 / (m.m6 * x + m.m7 * y + m.m8);
    return {(m.m0 * x + m.m1 * y + m.m2) * k, (m.m3 * x + m.m4 * y + m.m5) * k};
}

double RasterRenderEngine::userTolerance() const {
    if (transformation.isNull()) return raster::kTolerance;
    const geo::PerspectiveMatrix& m = *transformation;
    const double scale = std::max(std::hypot(m.m0, m.m3), std::hypot(m.m1, m.m4)) / std::max(std::fabs(m.m8), 1e-12);
    return scale > 0.0 ? raster::kTolerance / scale : raster::kTolerance;
}

Polyline RasterRenderEngine::deviceLine(const Contour& user, bool closed) const {
    Polyline line;
    line.closed = closed;
    for (const Point& p : user) line.points.push_back(toDevice(p.x, p.y));
    return line;
}

void RasterRenderEngine::fillUser(const std::vector<Contour>& user, bool nonZero) {
    if (color.isNull()) return;
    raster::Outline outline;
    for (const Contour& c : user) outline.push_back(deviceLine(c, true).points);
    raster::Canvas(pixels_->data, width_, height_).fill(outline, nonZero, rgbaOf(*color));
}

void RasterRenderEngine::strokeUser(const std::vector<Polyline>& user, double width, bool dashed) {
    if (color.isNull()) return;
    raster::Outline outline;
    for (const Polyline& line : user) {
        const Polyline device = deviceLine(line.points, line.closed);
        if (dashed) {
            for (const Polyline& piece : raster::dash(device, polylineSegmentLength)) {
                raster::stroke(piece, width, lineCap, lineJoin, outline);
            }
        } else {
            raster::stroke(device, width, lineCap, lineJoin, outline);
        }
    }
    raster::Canvas(pixels_->data, width_, height_).fill(outline, true, rgbaOf(*color));
}

void RasterRenderEngine::clear() {
    RecordingRenderEngine::clear();
    if (color.isNull()) return;
    const std::int32_t argb = raster::pack(rgbaOf(*color));
    std::fill(pixels_->data, pixels_->data + static_cast<std::ptrdiff_t>(width_) * height_, argb);
}

void RasterRenderEngine::renderLine(double x1, double y1, double x2, double y2) {
    RecordingRenderEngine::renderLine(x1, y1, x2, y2);
    strokeUser({{{{x1, y1}, {x2, y2}}, false}}, polylineWidth, false);
}

void RasterRenderEngine::renderRectangle(double x, double y, double w, double h) {
    RecordingRenderEngine::renderRectangle(x, y, w, h);
    strokeUser({{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true}}, polylineWidth, false);
}

void RasterRenderEngine::renderFilledRectangle(double x, double y, double w, double h) {
    RecordingRenderEngine::renderFilledRectangle(x, y, w, h);
    fillUser({{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}, true);
}

void RasterRenderEngine::renderEllipse(double x, double y, double w, double h) {
    RecordingRenderEngine::renderEllipse(x, y, w, h);
    strokeUser({{raster::ellipse(x, y, w, h, userTolerance()), true}}, polylineWidth, false);
}

void RasterRenderEngine::renderFilledEllipse(double x, double y, double w, double h) {
    RecordingRenderEngine::renderFilledEllipse(x, y, w, h);
    fillUser({raster::ellipse(x, y, w, h, userTolerance())}, true);
}

void RasterRenderEngine::renderRoundRect(double x, double y, double w, double h, double aw, double ah) {
    RecordingRenderEngine::renderRoundRect(x, y, w, h, aw, ah);
    strokeUser({{raster::roundRect(x, y, w, h, aw, ah, userTolerance()), true}}, polylineWidth, false);
}

void RasterRenderEngine::renderFilledRoundRect(double x, double y, double w, double h, double aw, double ah) {
    RecordingRenderEngine::renderFilledRoundRect(x, y, w, h, aw, ah);
    fillUser({raster::roundRect(x, y, w, h, aw, ah, userTolerance())}, true);
}

void RasterRenderEngine::drawText(const lang::StringPtr& text, double x, double y, double angle, bool border) {
    if (text.isNull()) return;
    const double c = std::cos(angle), s = std::sin(angle);
    auto turned = [&](double dx, double dy) { return Point{x + dx * c - dy * s, y + dx * s + dy * c}; };
    std::vector<Contour> boxes;
    for (std::int32_t k = 0; k < text->length(); ++k) {
        if (blank(text->charAt(k))) continue;
        const double left = 7.0 * k;
        boxes.push_back({turned(left, -8), turned(left + 5, -8), turned(left + 5, 0), turned(left, 0)});
    }
    if (!border) {
        fillUser(boxes, true);
        return;
    }
    std::vector<Polyline> outlines;
    for (Contour& b : boxes) outlines.push_back({std::move(b), true});
    strokeUser(outlines, 2.0 * borderWidth, false);
}

void RasterRenderEngine::renderString(const lang::StringPtr& text, double x, double y) {
    RecordingRenderEngine::renderString(text, x, y);
    drawText(text, x, y, 0.0, false);
}

void RasterRenderEngine::renderStringBorder(const lang::StringPtr& text, double x, double y) {
    RecordingRenderEngine::renderStringBorder(text, x, y);
    drawText(text, x, y, 0.0, true);
}

void RasterRenderEngine::renderRotatedString(const lang::StringPtr& text, double x, double y, double angle) {
    RecordingRenderEngine::renderRotatedString(text, x, y, angle);
    drawText(text, x, y, angle, false);
}

void RasterRenderEngine::renderRotatedStringBorder(const lang::StringPtr& text, double x, double y, double angle) {
    RecordingRenderEngine::renderRotatedStringBorder(text, x, y, angle);
    drawText(text, x, y, angle, true);
}

// Parts start at kinds 1 (point), 2 (line), 3 (area) and 4 (further ring of the area before it);
// kind 6 points are the control points of the curve piece that ends at the next kind-5 point.
void RasterRenderEngine::drawGeometry(const geo::DoubleGeometryPtr& g, bool outline) {
    if (g.isNull()) return;
    const std::int32_t n = std::min({g->size, g->x.isNull() ? 0 : g->x->length, g->y.isNull() ? 0 : g->y->length,
                                     g->kinds.isNull() ? 0 : g->kinds->length});
    const double tolerance = userTolerance();
    std::vector<Polyline> lines;
    std::vector<Contour> area;
    std::vector<std::vector<Contour>> areas;
    auto endArea = [&] {
        if (!area.empty()) areas.push_back(std::move(area));
        area.clear();
    };
    std::int32_t i = 0;
    while (i < n) {
        const std::int32_t kind = static_cast<unsigned char>(g->kinds->data[i]);
        if (kind < 1 || kind > 4) {
            ++i;
            continue;
        }
        Contour part{{g->x->data[i], g->y->data[i]}};
        ++i;
        std::vector<Point> controls;
        while (i < n) {
            const std::int32_t k = static_cast<unsigned char>(g->kinds->data[i]);
            if (k != 5 && k != 6) break;
            const Point p{g->x->data[i], g->y->data[i]};
            ++i;
            if (k == 6) {
                controls.push_back(p);
                continue;
            }
            if (controls.size() == 1) {
                raster::flattenQuad(part, part.back(), controls[0], p, tolerance);
            } else if (controls.size() == 2) {
                raster::flattenCubic(part, part.back(), controls[0], controls[1], p, tolerance);
            } else {
                part.insert(part.end(), controls.begin(), controls.end());
                part.push_back(p);
            }
            controls.clear();
        }
        if (kind == 3) endArea();
        if (kind == 3 || kind == 4) {
            if (outline) {
                lines.push_back({part, true});
            } else {
                area.push_back(std::move(part));
            }
        } else {
            endArea();
            if (kind == 2 || outline) lines.push_back({std::move(part), false});
        }
    }
    endArea();
    for (const std::vector<Contour>& a : areas) fillUser(a, fillRule == render::RenderEngine::FILL_NON_ZERO);
    if (outline) {
        strokeUser(lines, polylineWidth, false);
    } else {
        strokeUser(lines, polylineWidth + 2.0 * borderWidth, polylineStyle == render::RenderEngine::STYLE_DASHED);
    }
}

void RasterRenderEngine::renderGeometry(const geo::DoubleGeometryPtr& g) {
    RecordingRenderEngine::renderGeometry(g);
    drawGeometry(g, false);
}

void RasterRenderEngine::renderGeometryOutline(const geo::DoubleGeometryPtr& g) {
    RecordingRenderEngine::renderGeometryOutline(g);
    drawGeometry(g, true);
}

void RasterRenderEngine::drawPixels(const std::int32_t* source, std::int32_t w, std::int32_t h, double x, double y) {
    raster::Canvas canvas(pixels_->data, width_, height_);
    const geo::PerspectiveMatrix* m = transformation.get();
    const bool translationOnly = m == nullptr || (m->m0 == 1 && m->m1 == 0 && m->m3 == 0 && m->m4 == 1 && m->m6 == 0 &&
                                                  m->m7 == 0 && m->m8 == 1);
    if (translationOnly) {
        const Point at = toDevice(x, y);
        const std::int32_t left = roundHalfUp(at.x), top = roundHalfUp(at.y);
        for (std::int32_t j = 0; j < h; ++j) {
            for (std::int32_t i = 0; i < w; ++i) {
                canvas.blend(left + i, top + j, source[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)]);
            }
        }
        return;
    }
    geo::PerspectiveMatrix inverse(transformation);
    if (!inverse.invert()) return;
    const Point corners[4] = {toDevice(x, y), toDevice(x + w, y), toDevice(x, y + h), toDevice(x + w, y + h)};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const std::int32_t x0 = std::max(0, static_cast<std::int32_t>(std::floor(minX)));
    const std::int32_t x1 = std::min(width_, static_cast<std::int32_t>(std::ceil(maxX)));
    const std::int32_t y0 = std::max(0, static_cast<std::int32_t>(std::floor(minY)));
    const std::int32_t y1 = std::min(height_, static_cast<std::int32_t>(std::ceil(maxY)));
    for (std::int32_t j = y0; j < y1; ++j) {
        for (std::int32_t i = x0; i < x1; ++i) {
            const double px = i + 0.5, py = j + 0.5;
            const double k = 1.0 / (inverse.m6 * px + inverse.m7 * py + inverse.m8);
            const double ux = (inverse.m0 * px + inverse.m1 * py + inverse.m2) * k - x;
            const double uy = (inverse.m3 * px + inverse.m4 * py + inverse.m5) * k - y;
            const double fx = std::floor(ux), fy = std::floor(uy);
            if (!(fx >= 0 && fy >= 0 && fx < w && fy < h)) continue;
            canvas.blend(i, j, source[static_cast<std::size_t>(fy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(fx)]);
        }
    }
}

void RasterRenderEngine::renderImage(const render::RenderImagePtr& image, double x, double y) {
    RecordingRenderEngine::renderImage(image, x, y);
    if (image.isNull()) return;
    const lang::ObjectPtr object = image.objectPtr();
    lang::IntArrayPtr source;
    std::int32_t w = 0, h = 0;
    if (lang::Object::instanceOf(object, render::BufferedRenderImage::classInfo().get())) {
        const render::BufferedRenderImagePtr b(object);
        source = b->pixels;
        w = b->width;
        h = b->height;
    } else if (lang::Object::instanceOf(object, RasterOfflineImage::classInfo().get())) {
        source = image->getPixels();
        w = image->getWidth();
        h = image->getHeight();
    } else {
        return;
    }
    // The filling code sets the fields directly: never read past the array.
    if (source.isNull() || w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > source->length) return;
    drawPixels(source->data, w, h, x, y);
}

RasterOfflineImage::RasterOfflineImage(std::int32_t w, std::int32_t h)
    : pixels_(new lang::IntArray(RasterRenderEngine::checkedPixelCount(w, h))),
      width_(w),
      height_(h),
      engine_(new RasterRenderEngine(pixels_, w, h)) {}

std::int32_t RasterOfflineImage::getWidth() { return width_; }
std::int32_t RasterOfflineImage::getHeight() { return height_; }
void RasterOfflineImage::beginUse(const ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr&) {}
void RasterOfflineImage::endUse() {}
bool RasterOfflineImage::isAvailable() { return true; }

render::RenderImagePtr RasterOfflineImage::getScaledInstance(std::int32_t w, std::int32_t h) {
    const render::BufferedRenderImagePtr scaled(new render::BufferedRenderImage(w, h));
    if (width_ <= 0 || height_ <= 0) return render::RenderImagePtr(scaled);
    for (std::int32_t j = 0; j < h; ++j) {
        for (std::int32_t i = 0; i < w; ++i) {
            const std::int64_t sx = static_cast<std::int64_t>(i) * width_ / w;
            const std::int64_t sy = static_cast<std::int64_t>(j) * height_ / h;
            scaled->pixels->data[static_cast<std::int64_t>(j) * w + i] = pixels_->data[sy * width_ + sx];
        }
    }
    return render::RenderImagePtr(scaled);
}

lang::IntArrayPtr RasterOfflineImage::getPixels() { return pixels_; }

render::RenderEnginePtr RasterOfflineImage::getRenderEngine() { return engine_; }

TOLV_REGISTER_CLASS_AT_LOAD(RasterRenderEngine)
TOLV_REGISTER_CLASS_AT_LOAD(RasterOfflineImage)

}  // namespace velmo::test
