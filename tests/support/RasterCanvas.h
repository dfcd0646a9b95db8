#pragma once
// An ARGB pixel array (index y * width + x, alpha in bits 24-31, straight alpha) that outlines
// are filled into with 4 x 4 samples per pixel and composited source-over. Pixel (i, j) covers
// [i, i + 1) x [j, j + 1).
#include <cstdint>

#include "support/RasterPath.h"

namespace velmo::test::raster {

struct Rgba {
    std::int32_t r, g, b, a;  // 0..255
};

Rgba unpack(std::int32_t argb);
std::int32_t pack(Rgba c);
// Source over destination, the source's alpha scaled by coverage (0..1).
std::int32_t over(std::int32_t destination, Rgba source, double coverage);

class Canvas {
public:
    // Borrows the array, which holds at least width * height pixels.
    Canvas(std::int32_t* pixels, std::int32_t width, std::int32_t height) : pixels_(pixels), width_(width), height_(height) {}

    // nonZero false: even-odd.
    void fill(const Outline& outline, bool nonZero, Rgba color);
    // Composites one pixel, ignoring positions outside.
    void blend(std::int32_t x, std::int32_t y, std::int32_t argb);
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

private:
    std::int32_t* pixels_;
    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace velmo::test::raster
