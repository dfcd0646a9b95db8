#include "examples/render/CairoRenderEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/render/BufferedRenderImage.h"
#include "toolkit/render/RenderFont.h"

namespace velmo::examples {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;

namespace {

// Straight-alpha ARGB words to Cairo's premultiplied ones.
std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((argb >> 16) & 255) << 16) | (scale((argb >> 8) & 255) << 8) | scale(argb & 255);
}

std::uint32_t straight(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : argb;
    auto scale = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (scale((argb >> 16) & 255) << 16) | (scale((argb >> 8) & 255) << 8) | scale(argb & 255);
}

cairo_surface_t* newSurface(std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0) throw std::invalid_argument("negative image size");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::invalid_argument("Cairo cannot make an image of " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    return s;
}

// A Cairo surface holding a copy of straight-alpha ARGB words; the caller destroys it.
cairo_surface_t* surfaceOf(const std::int32_t* argb, std::int32_t w, std::int32_t h) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (std::int32_t j = 0; j < h; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(j) * stride);
        for (std::int32_t i = 0; i < w; ++i) {
            row[i] = premultiplied(static_cast<std::uint32_t>(argb[static_cast<std::ptrdiff_t>(j) * w + i]));
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

lang::IntArrayPtr pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const std::int32_t w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const lang::IntArrayPtr out(new lang::IntArray(w * h));
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (std::int32_t j = 0; j < h; ++j) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(j) * stride);
        for (std::int32_t i = 0; i < w; ++i) {
            out->data[static_cast<std::ptrdiff_t>(j) * w + i] = static_cast<std::int32_t>(straight(row[i]));
        }
    }
    return out;
}

void buildRectangle(cairo_t* cr, double x, double y, double w, double h, double, double) {
    cairo_rectangle(cr, x, y, w, h);
}

void buildEllipse(cairo_t* cr, double x, double y, double w, double h, double, double) {
    if (!(w > 0.0 && h > 0.0)) return;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Corner radii arcWidth and arcHeight, each at most half the side.
void buildRoundRect(cairo_t* cr, double x, double y, double w, double h, double aw, double ah) {
    const double rx = std::clamp(aw, 0.0, std::fabs(w) / 2), ry = std::clamp(ah, 0.0, std::fabs(h) / 2);
    if (!(rx > 0.0 && ry > 0.0)) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    auto corner = [cr, rx, ry](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
}

}  // namespace

CairoRenderEngine::CairoRenderEngine(std::int32_t width, std::int32_t height)
    : surface_(newSurface(width, height)), width_(width), height_(height) {
    start();
}

CairoRenderEngine::CairoRenderEngine(cairo_surface_t* surface, std::int32_t width, std::int32_t height)
    : surface_(cairo_surface_reference(surface)), width_(width), height_(height) {
    start();
}

void CairoRenderEngine::start() {
    cr_ = cairo_create(surface_);
    layout_ = pango_cairo_create_layout(cr_);
    // Device pixels: no hinting of metrics, so widths do not depend on the position.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout_);
    setBounds(0, 0, width_, height_);
}

CairoRenderEngine::~CairoRenderEngine() {
    if (fontDescription_ != nullptr) pango_font_description_free(fontDescription_);
    if (layout_ != nullptr) g_object_unref(layout_);
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

lang::IntArrayPtr CairoRenderEngine::argbPixels() {
    if (cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE) throw std::logic_error("the surface is no image");
    return pixelsOf(surface_);
}

void CairoRenderEngine::writePng(const std::string& path) {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Drawing stays inside the bounds: the clip follows them.
void CairoRenderEngine::setBounds(double x, double y, double width, double height) {
    RenderEngine::setBounds(x, y, width, height);
    if (cr_ == nullptr) return;
    cairo_reset_clip(cr_);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_clip(cr_);
}

// Low quality while the map moves: coarser antialiasing.
void CairoRenderEngine::setQuality(std::int32_t q) {
    RenderEngine::setQuality(q);
    cairo_set_antialias(cr_, q == QUALITY_LOW ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_DEFAULT);
}

void CairoRenderEngine::toDevice(double& x, double& y) const {
    if (transformation.isNull()) return;
    const geo::PerspectiveMatrix& m = *transformation;
    const double k = 1.0 / (m.m6 * x + m.m7 * y + m.m8);
    const double dx = (m.m0 * x + m.m1 * y + m.m2) * k;
    y = (m.m3 * x + m.m4 * y + m.m5) * k;
    x = dx;
}

bool CairoRenderEngine::affine(cairo_matrix_t& out) const {
    if (transformation.isNull()) {
        cairo_matrix_init_identity(&out);
        return true;
    }
    const geo::PerspectiveMatrix& m = *transformation;
    const double k = m.m8 != 0.0 ? 1.0 / m.m8 : 1.0;
    cairo_matrix_init(&out, m.m0 * k, m.m3 * k, m.m1 * k, m.m4 * k, m.m2 * k, m.m5 * k);
    return m.m6 == 0.0 && m.m7 == 0.0 && m.m8 != 0.0;
}

void CairoRenderEngine::useColor() {
    if (color.isNull()) {
        cairo_set_source_rgba(cr_, 0, 0, 0, 0);
        return;
    }
    auto unit = [](float v) { return std::clamp(static_cast<double>(v), 0.0, 1.0); };
    cairo_set_source_rgba(cr_, unit(color->red), unit(color->green), unit(color->blue), unit(color->alpha));
}

void CairoRenderEngine::stroke(double width, bool dashed) {
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, lineCap == CAP_BUTT ? CAIRO_LINE_CAP_BUTT
                            : lineCap == CAP_ROUND ? CAIRO_LINE_CAP_ROUND
                                                   : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr_, lineJoin == JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                             : lineJoin == JOIN_ROUND ? CAIRO_LINE_JOIN_ROUND
                                                      : CAIRO_LINE_JOIN_MITER);
    if (dashed && polylineSegmentLength > 0.0) {
        const double on = polylineSegmentLength;
        cairo_set_dash(cr_, &on, 1, 0.0);
    } else {
        cairo_set_dash(cr_, nullptr, 0, 0.0);
    }
    useColor();
    cairo_stroke(cr_);
}

void CairoRenderEngine::clear() {
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    useColor();
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CairoRenderEngine::flush() { cairo_surface_flush(surface_); }

void CairoRenderEngine::renderLine(double x1, double y1, double x2, double y2) {
    toDevice(x1, y1);
    toDevice(x2, y2);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    stroke(polylineWidth, false);
}

void CairoRenderEngine::shape(void (*build)(cairo_t*, double, double, double, double, double, double), double x,
                              double y, double w, double h, double aw, double ah, bool fill) {
    cairo_matrix_t m;
    // A projective matrix: its affine part places the shape.
    affine(m);
    cairo_save(cr_);
    cairo_transform(cr_, &m);
    build(cr_, x, y, w, h, aw, ah);
    cairo_restore(cr_);
    if (fill) {
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        useColor();
        cairo_fill(cr_);
    } else {
        stroke(polylineWidth, false);
    }
}

void CairoRenderEngine::renderRectangle(double x, double y, double w, double h) {
    shape(buildRectangle, x, y, w, h, 0, 0, false);
}

void CairoRenderEngine::renderFilledRectangle(double x, double y, double w, double h) {
    shape(buildRectangle, x, y, w, h, 0, 0, true);
}

void CairoRenderEngine::renderEllipse(double x, double y, double w, double h) {
    shape(buildEllipse, x, y, w, h, 0, 0, false);
}

void CairoRenderEngine::renderFilledEllipse(double x, double y, double w, double h) {
    shape(buildEllipse, x, y, w, h, 0, 0, true);
}

void CairoRenderEngine::renderRoundRect(double x, double y, double w, double h, double aw, double ah) {
    shape(buildRoundRect, x, y, w, h, aw, ah, false);
}

void CairoRenderEngine::renderFilledRoundRect(double x, double y, double w, double h, double aw, double ah) {
    shape(buildRoundRect, x, y, w, h, aw, ah, true);
}

void CairoRenderEngine::useFont() {
    const render::RenderFontPtr f = font.isNull() ? render::RenderFont::DEFAULT_FONT() : font;
    const std::int32_t size = std::max(1, f->getSize(currentFontScale()));
    const lang::StringPtr name = f->getName();
    const std::int32_t style = f->getStyle();
    std::string key = name.isNull() ? std::string() : std::string(name->toUTF8());
    key += '\n' + std::to_string(style) + '\n' + std::to_string(size);
    if (key == fontKey_) return;
    fontKey_ = key;
    if (fontDescription_ != nullptr) pango_font_description_free(fontDescription_);
    fontDescription_ = pango_font_description_new();
    pango_font_description_set_family(fontDescription_, name.isNull() ? "sans-serif" : name->toUTF8());
    pango_font_description_set_weight(fontDescription_, (style & 1) != 0 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(fontDescription_, (style & 2) != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(fontDescription_, static_cast<double>(size) * PANGO_SCALE);
    pango_layout_set_font_description(layout_, fontDescription_);
    PangoFontMetrics* metrics = pango_context_get_metrics(pango_layout_get_context(layout_), fontDescription_, nullptr);
    ascent_ = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    descent_ = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
}

PangoLayout* CairoRenderEngine::layoutFor(const char* utf8, int bytes) {
    useFont();
    pango_layout_set_text(layout_, utf8, bytes);
    return layout_;
}

PangoLayout* CairoRenderEngine::layoutFor(const lang::StringPtr& text) {
    return layoutFor(text.isNull() ? "" : text->toUTF8(), -1);
}

double CairoRenderEngine::getFontAscent() {
    useFont();
    return ascent_;
}

double CairoRenderEngine::getFontDescent() {
    useFont();
    return descent_;
}

double CairoRenderEngine::getFontWidth(const lang::StringPtr& text) {
    PangoRectangle logical;
    pango_layout_get_extents(layoutFor(text), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double CairoRenderEngine::getFontWidth(char16_t c) {
    char utf8[4];
    int n = 0;
    if (c < 0x80) {
        utf8[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
        utf8[n++] = static_cast<char>(0xC0 | (c >> 6));
        utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c < 0xE000) {
        // A lone surrogate has no glyph of its own.
        return 0.0;
    } else {
        utf8[n++] = static_cast<char>(0xE0 | (c >> 12));
        utf8[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    PangoRectangle logical;
    pango_layout_get_extents(layoutFor(utf8, n), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// The text's baseline starts at (x, y) in user coordinates, turned by angle about that point; the
// glyphs keep their pixel size under any matrix.
void CairoRenderEngine::drawText(const lang::StringPtr& text, double x, double y, double angle, bool border) {
    if (text.isNull() || text->length() == 0) return;
    PangoLayout* layout = layoutFor(text);
    toDevice(x, y);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    if (angle != 0.0) cairo_rotate(cr_, angle);
    cairo_move_to(cr_, 0, -baseline);
    useColor();
    if (border) {
        pango_cairo_layout_path(cr_, layout);
        cairo_set_line_width(cr_, 2.0 * borderWidth);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_dash(cr_, nullptr, 0, 0.0);
        cairo_stroke(cr_);
    } else {
        pango_cairo_show_layout(cr_, layout);
    }
    cairo_restore(cr_);
}

void CairoRenderEngine::renderString(const lang::StringPtr& text, double x, double y) { drawText(text, x, y, 0.0, false); }

void CairoRenderEngine::renderStringBorder(const lang::StringPtr& text, double x, double y) {
    drawText(text, x, y, 0.0, true);
}

void CairoRenderEngine::renderRotatedString(const lang::StringPtr& text, double x, double y, double angle) {
    drawText(text, x, y, angle, false);
}

void CairoRenderEngine::renderRotatedStringBorder(const lang::StringPtr& text, double x, double y, double angle) {
    drawText(text, x, y, angle, true);
}

// Parts start at kinds 1 (point), 2 (line), 3 (area) and 4 (further ring of the area before it);
// kind 6 points are the control points of the curve piece that ends at the next kind-5 point.
// Areas are filled first, then the line parts are stroked in one path.
void CairoRenderEngine::drawGeometry(const geo::DoubleGeometryPtr& g, bool outline) {
    if (g.isNull()) return;
    const std::int32_t n = std::min({g->size, g->x.isNull() ? 0 : g->x->length, g->y.isNull() ? 0 : g->y->length,
                                     g->kinds.isNull() ? 0 : g->kinds->length});
    const double* xs = g->x->data;
    const double* ys = g->y->data;
    const std::int8_t* kinds = g->kinds->data;
    // Area parts, then line parts: one pass each.
    for (int pass = 0; pass < 2; ++pass) {
        const bool areas = pass == 0;
        if (areas && outline) continue;
        bool any = false;
        std::int32_t i = 0;
        while (i < n) {
            const std::int32_t kind = static_cast<unsigned char>(kinds[i]);
            if (kind < 1 || kind > 4) {
                ++i;
                continue;
            }
            const bool ring = kind == 3 || kind == 4;
            const bool wanted = outline ? true : areas ? ring : kind == 2;
            if (wanted) {
                double px = xs[i], py = ys[i];
                toDevice(px, py);
                cairo_move_to(cr_, px, py);
                any = true;
            }
            ++i;
            double controls[4];
            int count = 0;
            while (i < n) {
                const std::int32_t k = static_cast<unsigned char>(kinds[i]);
                if (k != 5 && k != 6) break;
                ++i;
                if (!wanted) continue;
                double qx = xs[i - 1], qy = ys[i - 1];
                toDevice(qx, qy);
                if (k == 6) {
                    if (count < 2) {
                        controls[2 * count] = qx;
                        controls[2 * count + 1] = qy;
                    } else {
                        cairo_line_to(cr_, qx, qy);
                    }
                    ++count;
                    continue;
                }
                if (count == 1) {
                    double cx, cy;
                    cairo_get_current_point(cr_, &cx, &cy);
                    cairo_curve_to(cr_, cx + 2.0 / 3.0 * (controls[0] - cx), cy + 2.0 / 3.0 * (controls[1] - cy),
                                   qx + 2.0 / 3.0 * (controls[0] - qx), qy + 2.0 / 3.0 * (controls[1] - qy), qx, qy);
                } else if (count == 2) {
                    cairo_curve_to(cr_, controls[0], controls[1], controls[2], controls[3], qx, qy);
                } else {
                    cairo_line_to(cr_, qx, qy);
                }
                count = 0;
            }
            if (wanted && ring) cairo_close_path(cr_);
        }
        if (!any) continue;
        if (areas) {
            cairo_set_fill_rule(cr_, fillRule == FILL_NON_ZERO ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            useColor();
            cairo_fill(cr_);
        } else if (outline) {
            stroke(polylineWidth, false);
        } else {
            stroke(polylineWidth + 2.0 * borderWidth, polylineStyle == STYLE_DASHED);
        }
    }
}

void CairoRenderEngine::renderGeometry(const geo::DoubleGeometryPtr& g) { drawGeometry(g, false); }

void CairoRenderEngine::renderGeometryOutline(const geo::DoubleGeometryPtr& g) { drawGeometry(g, true); }

void CairoRenderEngine::drawSurface(cairo_surface_t* image, double x, double y) {
    cairo_matrix_t m;
    affine(m);
    cairo_save(cr_);
    cairo_transform(cr_, &m);
    cairo_set_source_surface(cr_, image, x, y);
    // Unscaled images land on whole pixels; scaled ones (a kept frame under motion) are filtered.
    const bool unscaled = m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 && m.yx == 0.0;
    cairo_pattern_set_filter(cairo_get_source(cr_), unscaled ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CairoRenderEngine::renderImage(const render::RenderImagePtr& image, double x, double y) {
    if (image.isNull()) return;
    const lang::ObjectPtr object = image.objectPtr();
    if (lang::Object::instanceOf(object, CairoOfflineImage::classInfo().get())) {
        drawSurface(CairoOfflineImagePtr(object)->surface(), x, y);
        return;
    }
    lang::IntArrayPtr source;
    std::int32_t w = 0, h = 0;
    if (lang::Object::instanceOf(object, render::BufferedRenderImage::classInfo().get())) {
        const render::BufferedRenderImagePtr b(object);
        source = b->pixels;
        w = b->width;
        h = b->height;
    } else {
        source = image->getPixels();
        w = image->getWidth();
        h = image->getHeight();
    }
    // Images may be filled by code: never read past the array.
    if (source.isNull() || w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > source->length) return;
    cairo_surface_t* s = surfaceOf(source->data, w, h);
    drawSurface(s, x, y);
    cairo_surface_destroy(s);
}

bool CairoRenderEngine::isOfflineImageSupported() { return true; }

render::OfflineRenderImagePtr CairoRenderEngine::createOfflineImage(std::int32_t w, std::int32_t h) {
    return render::OfflineRenderImagePtr(CairoOfflineImagePtr(new CairoOfflineImage(w, h)));
}

CairoOfflineImage::CairoOfflineImage(std::int32_t w, std::int32_t h) : engine_(new CairoRenderEngine(w, h)) {}

std::int32_t CairoOfflineImage::getWidth() { return engine_->imageWidth(); }
std::int32_t CairoOfflineImage::getHeight() { return engine_->imageHeight(); }
void CairoOfflineImage::beginUse(const ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr&) {}
void CairoOfflineImage::endUse() {}
bool CairoOfflineImage::isAvailable() { return true; }

render::RenderImagePtr CairoOfflineImage::getScaledInstance(std::int32_t w, std::int32_t h) {
    const render::BufferedRenderImagePtr scaled(new render::BufferedRenderImage(w, h));
    const std::int32_t sw = getWidth(), sh = getHeight();
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return render::RenderImagePtr(scaled);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, static_cast<double>(w) / sw, static_cast<double>(h) / sh);
    cairo_set_source_surface(cr, surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const lang::IntArrayPtr pixels = pixelsOf(target);
    cairo_surface_destroy(target);
    std::memcpy(scaled->pixels->data, pixels->data, sizeof(std::int32_t) * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return render::RenderImagePtr(scaled);
}

lang::IntArrayPtr CairoOfflineImage::getPixels() { return engine_->argbPixels(); }

render::RenderEnginePtr CairoOfflineImage::getRenderEngine() { return engine_; }

TOLV_REGISTER_CLASS_AT_LOAD(CairoRenderEngine)
TOLV_REGISTER_CLASS_AT_LOAD(CairoOfflineImage)

}  // namespace velmo::examples
