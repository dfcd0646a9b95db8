#pragma once
// Comparison of a drawn image with an expected one. The scene form composites both over opaque
// white and counts the "ink" pixels (off white by more than 16 in either image) whose red, green
// or blue differ by more than 48; the exact form compares all four channels pixel by pixel. Both
// thresholds live here only. The image tests keep their actual images (and on a mismatch the
// expected and diff images beside them) under the build tree, for people to look at.
#include <cstdint>
#include <string>

#include "support/PngFile.h"

namespace velmo::test {

struct SceneComparison {
    std::int64_t inkPixels = 0;
    std::int64_t mismatched = 0;
    // mismatched / inkPixels, 0 without ink; 1 when the sizes differ.
    double share = 0.0;
    // Red where an ink pixel does not match, grey where it does, white elsewhere.
    ArgbImage diff;
};

class ImageComparison {
public:
    static constexpr std::int32_t kChannelTolerance = 48;
    static constexpr std::int32_t kInkThreshold = 16;

    static SceneComparison compareScene(const ArgbImage& actual, const ArgbImage& expected);
    // Pixels whose A, R, G or B differ by more than tolerance; -1 when the sizes differ.
    static std::int64_t countDifferentPixels(const ArgbImage& actual, const ArgbImage& expected,
                                             std::int32_t tolerance);

    // "<build>/test-images/<suite>/<name>.png", where the image tests write their images.
    static std::string outputPath(const std::string& suite, const std::string& name);
    // "<source>/tests/data/render/<name>", the committed scenes and their expected images.
    static std::string dataPath(const std::string& name);
};

}  // namespace velmo::test
