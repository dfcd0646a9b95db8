#pragma once
// Draws a scene on a raster engine and compares it with the committed expected image: the actual
// image is always left under the build tree, and on a mismatch the expected and diff images too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ImageComparison.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"

namespace velmo::test {

inline ArgbImage imageOf(const RasterRenderEngine& e) {
    ArgbImage image;
    image.width = e.imageWidth();
    image.height = e.imageHeight();
    image.pixels.assign(e.pixels()->data, e.pixels()->data + e.pixels()->length);
    return image;
}

// Against the PNG at expectedPath, the images written under the scene name; `allowed` is the share of ink
// pixels that may differ. The images go into the folder named after the test suite unless a folder is given.
inline void checkImage(const std::string& expectedPath, const std::string& scene,
                       const std::function<void(RasterRenderEngine&)>& draw, double allowed = 0.005,
                       const std::string& folder = "") {
    const ArgbImage expected = PngFile::read(expectedPath);
    const RasterRenderEnginePtr engine(new RasterRenderEngine(expected.width, expected.height));
    draw(*engine);
    const ArgbImage actual = imageOf(*engine);
    const std::string suite =
        folder.empty() ? std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) : folder;
    PngFile::write(ImageComparison::outputPath(suite, scene), actual);
    const SceneComparison result = ImageComparison::compareScene(actual, expected);
    EXPECT_GT(result.inkPixels, 0);
    EXPECT_LE(result.share, allowed) << result.mismatched << " of " << result.inkPixels << " ink pixels differ";
    if (result.share > allowed) {
        PngFile::write(ImageComparison::outputPath(suite, scene + ".expected"), expected);
        PngFile::write(ImageComparison::outputPath(suite, scene + ".diff"), result.diff);
    }
}

// A scene of tests/data/render.
inline void checkScene(const std::string& scene, const std::function<void(RasterRenderEngine&)>& draw,
                       double allowed = 0.005) {
    checkImage(ImageComparison::dataPath(scene + ".png"), scene, draw, allowed);
}

}  // namespace velmo::test
