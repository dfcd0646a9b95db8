#include "support/PngFile.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace velmo::test {

void PngFile::write(const std::string& path, const std::int32_t* argb, std::int32_t width, std::int32_t height) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        const auto p = static_cast<std::uint32_t>(argb[i]);
        rgba[i * 4] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot write " + path + ": " + message);
    }
}

void PngFile::write(const std::string& path, const ArgbImage& image) {
    write(path, image.pixels.data(), image.width, image.height);
}

ArgbImage PngFile::read(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw std::runtime_error("cannot read " + path + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot read " + path + ": " + message);
    }
    ArgbImage out;
    out.width = static_cast<std::int32_t>(image.width);
    out.height = static_cast<std::int32_t>(image.height);
    out.pixels.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint32_t p = (static_cast<std::uint32_t>(rgba[i * 4 + 3]) << 24) |
                                (static_cast<std::uint32_t>(rgba[i * 4]) << 16) |
                                (static_cast<std::uint32_t>(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
        out.pixels[i] = static_cast<std::int32_t>(p);
    }
    return out;
}

}  // namespace velmo::test
