#pragma once
// PNG files of ARGB pixel arrays (index y * width + x, alpha in bits 24-31): written as 8-bit
// RGBA, read from 8-bit gray, RGB or RGBA (rsvg-convert writes RGB for opaque images).
#include <cstdint>
#include <string>
#include <vector>

namespace velmo::test {

struct ArgbImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::int32_t> pixels;

    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        return static_cast<std::uint32_t>(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                 static_cast<std::size_t>(x)]);
    }
};

class PngFile {
public:
    // Creates the folders on the way; throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const std::int32_t* argb, std::int32_t width, std::int32_t height);
    static void write(const std::string& path, const ArgbImage& image);
    // Throws std::runtime_error for a missing or unreadable file.
    static ArgbImage read(const std::string& path);
};

}  // namespace velmo::test
