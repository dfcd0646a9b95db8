#include "support/RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace velmo::test::raster {

namespace {

constexpr int kSamples = 4;  // per axis: 16 per pixel

std::int32_t clampByte(double v) { return static_cast<std::int32_t>(std::clamp(std::lround(v), 0L, 255L)); }

struct Crossing {
    double x;
    int direction;
};

}  // namespace

Rgba unpack(std::int32_t argb) {
    const auto u = static_cast<std::uint32_t>(argb);
    return {static_cast<std::int32_t>((u >> 16) & 0xFF), static_cast<std::int32_t>((u >> 8) & 0xFF),
            static_cast<std::int32_t>(u & 0xFF), static_cast<std::int32_t>(u >> 24)};
}

std::int32_t pack(Rgba c) {
    const std::uint32_t u = (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
                            (static_cast<std::uint32_t>(c.g) << 8) | static_cast<std::uint32_t>(c.b);
    return static_cast<std::int32_t>(u);
}

std::int32_t over(std::int32_t destination, Rgba s, double coverage) {
    const double sa = s.a / 255.0 * coverage;
    if (sa <= 0.0) return destination;
    const Rgba d = unpack(destination);
    const double da = d.a / 255.0;
    const double oa = sa + da * (1.0 - sa);
    auto channel = [&](std::int32_t sc, std::int32_t dc) { return (sc * sa + dc * da * (1.0 - sa)) / oa; };
    return pack({clampByte(channel(s.r, d.r)), clampByte(channel(s.g, d.g)), clampByte(channel(s.b, d.b)),
                 clampByte(oa * 255.0)});
}

void Canvas::blend(std::int32_t x, std::int32_t y, std::int32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::int32_t& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    p = over(p, unpack(argb), 1.0);
}

void Canvas::fill(const Outline& outline, bool nonZero, Rgba color) {
    double minY = std::numeric_limits<double>::infinity(), maxY = -minY;
    for (const Contour& c : outline) {
        for (const Point& p : c) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (!(minY <= maxY)) return;
    const std::int32_t y0 = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(minY)));
    const std::int32_t y1 = std::min<std::int32_t>(height_, static_cast<std::int32_t>(std::ceil(maxY)) + 1);
    std::vector<int> coverage(static_cast<std::size_t>(width_));
    std::vector<Crossing> crossings;
    const int sampleColumns = width_ * kSamples;
    for (std::int32_t j = y0; j < y1; ++j) {
        std::fill(coverage.begin(), coverage.end(), 0);
        bool any = false;
        for (int s = 0; s < kSamples; ++s) {
            const double sy = j + (s + 0.5) / kSamples;
            crossings.clear();
            for (const Contour& c : outline) {
                for (std::size_t i = 0; i < c.size(); ++i) {
                    const Point a = c[i];
                    const Point b = c[(i + 1) % c.size()];
                    if ((a.y <= sy && sy < b.y) || (b.y <= sy && sy < a.y)) {
                        const double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                        crossings.push_back({x, b.y > a.y ? 1 : -1});
                    }
                }
            }
            if (crossings.empty()) continue;
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
                winding += crossings[k].direction;
                const bool inside = nonZero ? winding != 0 : (winding % 2) != 0;
                if (!inside) continue;
                // Sample columns at (m + 0.5) / 4 inside [x0, x1).
                const double first = std::ceil(crossings[k].x * kSamples - 0.5);
                const double last = std::ceil(crossings[k + 1].x * kSamples - 0.5);
                const int from = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(sampleColumns)));
                const int to = static_cast<int>(std::clamp(last, 0.0, static_cast<double>(sampleColumns)));
                for (int m = from; m < to; ++m) ++coverage[static_cast<std::size_t>(m / kSamples)];
                any = any || to > from;
            }
        }
        if (!any) continue;
        std::int32_t* row = pixels_ + static_cast<std::size_t>(j) * static_cast<std::size_t>(width_);
        for (std::int32_t i = 0; i < width_; ++i) {
            const int c = coverage[static_cast<std::size_t>(i)];
            if (c > 0) row[i] = over(row[i], color, c / static_cast<double>(kSamples * kSamples));
        }
    }
}

}  // namespace velmo::test::raster
