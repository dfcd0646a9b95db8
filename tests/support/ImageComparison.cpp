#include "support/ImageComparison.h"

#include <algorithm>
#include <cstdlib>

namespace velmo::test {

namespace {

struct Rgb {
    std::int32_t r, g, b;
};

Rgb overWhite(std::uint32_t argb) {
    const double a = (argb >> 24) / 255.0;
    auto channel = [&](std::uint32_t c) {
        return static_cast<std::int32_t>(static_cast<double>(c & 0xFF) * a + 255.0 * (1.0 - a) + 0.5);
    };
    return {channel(argb >> 16), channel(argb >> 8), channel(argb)};
}

bool isInk(Rgb c) {
    return 255 - c.r > ImageComparison::kInkThreshold || 255 - c.g > ImageComparison::kInkThreshold ||
           255 - c.b > ImageComparison::kInkThreshold;
}

}  // namespace

SceneComparison ImageComparison::compareScene(const ArgbImage& actual, const ArgbImage& expected) {
    SceneComparison result;
    if (actual.width != expected.width || actual.height != expected.height) {
        result.share = 1.0;
        return result;
    }
    result.diff = actual;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const Rgb a = overWhite(static_cast<std::uint32_t>(actual.pixels[i]));
        const Rgb e = overWhite(static_cast<std::uint32_t>(expected.pixels[i]));
        std::uint32_t mark = 0xFFFFFFFFu;
        if (isInk(a) || isInk(e)) {
            ++result.inkPixels;
            const bool match = std::abs(a.r - e.r) <= kChannelTolerance && std::abs(a.g - e.g) <= kChannelTolerance &&
                               std::abs(a.b - e.b) <= kChannelTolerance;
            if (!match) ++result.mismatched;
            mark = match ? 0xFFC0C0C0u : 0xFFFF0000u;
        }
        result.diff.pixels[i] = static_cast<std::int32_t>(mark);
    }
    result.share = result.inkPixels == 0 ? 0.0 : static_cast<double>(result.mismatched) / static_cast<double>(result.inkPixels);
    return result;
}

std::int64_t ImageComparison::countDifferentPixels(const ArgbImage& actual, const ArgbImage& expected,
                                                   std::int32_t tolerance) {
    if (actual.width != expected.width || actual.height != expected.height) return -1;
    std::int64_t different = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const auto a = static_cast<std::uint32_t>(actual.pixels[i]);
        const auto e = static_cast<std::uint32_t>(expected.pixels[i]);
        for (int shift = 0; shift < 32; shift += 8) {
            const std::int32_t d = static_cast<std::int32_t>((a >> shift) & 0xFF) - static_cast<std::int32_t>((e >> shift) & 0xFF);
            if (std::abs(d) > tolerance) {
                ++different;
                break;
            }
        }
    }
    return different;
}

std::string ImageComparison::outputPath(const std::string& suite, const std::string& name) {
    return std::string(VELMO_TEST_IMAGE_DIR) + "/" + suite + "/" + name + ".png";
}

std::string ImageComparison::dataPath(const std::string& name) {
    return std::string(VELMO_TEST_DATA_DIR) + "/render/" + name;
}

}  // namespace velmo::test
