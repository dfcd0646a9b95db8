// One fixed frame of the converted extract drawn with the street theme through the Cairo engine:
// against the committed picture, and every label of the frame drawn with glyphs, not boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "examples/render/CairoRenderEngine.h"
#include "examples/render/ThemedMap.h"
#include "support/ImageComparison.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
using velmo::examples::CairoRenderEngine;
using velmo::examples::CairoRenderEnginePtr;
using velmo::examples::ThemedMap;
using velmo::test::ArgbImage;
using velmo::test::ImageComparison;
using velmo::test::PngFile;

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its configuration for the life of the process: LeakSanitizer would report it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace {

// The old town of Vaduz at the street scale: 1 km across 600 x 450 pixels.
constexpr double kLongitude = 9.5215, kLatitude = 47.1405, kWidthMetres = 1000;
constexpr int kWidth = 600, kHeight = 450;
// Antialiasing and font hinting of another Cairo, Pango or FreeType may move a channel by a few
// levels on edge pixels; a shape that moves, grows or goes changes far more pixels than this.
constexpr std::int32_t kChannelTolerance = 24;
constexpr double kAllowedShare = 0.003;

ArgbImage imageOf(CairoRenderEngine& e) {
    ArgbImage image;
    image.width = e.imageWidth();
    image.height = e.imageHeight();
    const lang::IntArrayPtr pixels = e.argbPixels();
    image.pixels.assign(pixels->data, pixels->data + pixels->length);
    return image;
}

std::string themeFile() { return std::string(VELMO_SOURCE_DIR) + "/examples/themes/street.sdf"; }

// A Cairo engine that keeps the text and font of every text it draws.
class TextRecordingEngine;
using TextRecordingEnginePtr = lang::TypedPtr<TextRecordingEngine, CairoRenderEnginePtr>;
class TextRecordingEngine : public lang::Extends<TextRecordingEngine, CairoRenderEngine> {
    TOLV_CLASS(TextRecordingEngine, "velmo.test.TextRecordingEngine", None)
public:
    struct Text {
        std::string text;
        render::RenderFontPtr font;
    };
    TextRecordingEngine(std::int32_t w, std::int32_t h) : Extends(w, h) {}
    TextRecordingEngine(const TextRecordingEngine&) = delete;
    void renderString(const lang::StringPtr& t, double x, double y) override {
        keep(t);
        CairoRenderEngine::renderString(t, x, y);
    }
    void renderRotatedString(const lang::StringPtr& t, double x, double y, double angle) override {
        keep(t);
        CairoRenderEngine::renderRotatedString(t, x, y, angle);
    }
    std::vector<Text> texts;

private:
    void keep(const lang::StringPtr& t) {
        if (!t.isNull()) texts.push_back({t->toUTF8(), font});
    }
};

// The pixels of a text drawn alone, black on transparent, with the engine's text operation.
struct Ink {
    std::int32_t count = 0;      // pixels with at least half coverage
    std::int32_t boxWidth = 0;   // their bounding box
    std::int32_t boxHeight = 0;
};

Ink inkOf(const ArgbImage& image) {
    Ink ink;
    std::int32_t left = image.width, right = -1, top = image.height, bottom = -1;
    for (std::int32_t y = 0; y < image.height; ++y) {
        for (std::int32_t x = 0; x < image.width; ++x) {
            if ((image.at(x, y) >> 24) < 128) continue;
            ++ink.count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (ink.count > 0) {
        ink.boxWidth = right - left + 1;
        ink.boxHeight = bottom - top + 1;
    }
    return ink;
}

// Box glyphs fill their box: a solid rectangle at least 3 pixels each way, or text of several
// characters whose ink covers most of its box. Glyphs of real fonts leave counters and gaps.
bool looksLikeBoxes(const Ink& ink, std::size_t characters) {
    const double area = static_cast<double>(ink.boxWidth) * ink.boxHeight;
    if (ink.boxWidth >= 3 && ink.boxHeight >= 3 && ink.count >= 0.9 * area) return true;
    return characters > 1 && ink.count >= 0.6 * area;
}

template <typename Engine>
Ink drawnAlone(Engine& e, const std::string& text, const render::RenderFontPtr& font,
               const std::function<ArgbImage(Engine&)>& image) {
    e.setFont(font);
    e.setColor(render::RenderColorPtr(new render::RenderColor(0, 0, 0, 255)));
    e.renderString(lang::String::fromUTF8(text.c_str()), 10, 40);
    return inkOf(image(e));
}

std::size_t visibleCharacters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 && c != ' ' ? 1 : 0;
    return n;
}

}  // namespace

// The frame through the kept frame image, as the example draws it, against the committed picture
// (looked at when it was made: streets with their names, POI symbols and names, buildings,
// forest, the Rhine's bank, the scale bar and the compass).
TEST(CairoFrameTest, VaduzFrameMatchesTheCommittedPicture) {
    ThemedMap map(VELMO_REAL_MAP, themeFile());
    const CairoRenderEnginePtr engine(new CairoRenderEngine(kWidth, kHeight));
    map.setView(kLongitude, kLatitude, kWidthMetres, kWidth, kHeight);
    map.paint(engine);
    ASSERT_FALSE(map.streetMap()->frameImage.isNull());
    const ArgbImage actual = imageOf(*engine);
    PngFile::write(ImageComparison::outputPath("examples", "vaduz-frame"), actual);
    const ArgbImage expected = PngFile::read(std::string(VELMO_SOURCE_DIR) + "/tests/data/examples/vaduz-frame.png");
    const std::int64_t different = ImageComparison::countDifferentPixels(actual, expected, kChannelTolerance);
    ASSERT_GE(different, 0) << "the sizes differ";
    const double share = static_cast<double>(different) / (static_cast<double>(kWidth) * kHeight);
    EXPECT_LE(share, kAllowedShare) << different << " pixels differ by more than " << kChannelTolerance << " levels";
}

// Every text the frame draws, street names character by character along their streets and the
// names beside the symbols, drawn alone by the same engine: ink of glyphs, never filled boxes.
// The same check finds the boxes of the tests' raster engine, so it can fail.
TEST(CairoFrameTest, EveryLabelOfTheFrameIsDrawnWithGlyphs) {
    ThemedMap map(VELMO_REAL_MAP, themeFile());
    map.streetMap()->setFrameImageEnabled(false);
    const TextRecordingEnginePtr engine(new TextRecordingEngine(kWidth, kHeight));
    map.setView(kLongitude, kLatitude, kWidthMetres, kWidth, kHeight);
    map.paint(engine);
    // Floating names come one character a call; signs one name a call.
    std::size_t names = 0, characters = 0;
    for (const TextRecordingEngine::Text& t : engine->texts) (visibleCharacters(t.text) > 1 ? names : characters) += 1;
    EXPECT_GE(names, 5U);
    EXPECT_GE(characters, 50U);

    for (const TextRecordingEngine::Text& t : engine->texts) {
        const std::size_t n = visibleCharacters(t.text);
        if (n == 0) continue;
        const CairoRenderEnginePtr alone(new CairoRenderEngine(400, 60));
        const Ink ink = drawnAlone<CairoRenderEngine>(*alone, t.text, t.font, [](CairoRenderEngine& e) { return imageOf(e); });
        EXPECT_GT(ink.count, 0) << t.text;
        EXPECT_FALSE(looksLikeBoxes(ink, n)) << t.text << ": " << ink.count << " ink pixels in " << ink.boxWidth << " x "
                                             << ink.boxHeight;
    }

    const velmo::test::RasterRenderEnginePtr boxes(new velmo::test::RasterRenderEngine(400, 60));
    const Ink boxInk = drawnAlone<velmo::test::RasterRenderEngine>(
        *boxes, "Landstrasse", render::RenderFont::DEFAULT_FONT(),
        [](velmo::test::RasterRenderEngine& e) { return velmo::test::imageOf(e); });
    EXPECT_TRUE(looksLikeBoxes(boxInk, 11));
    const velmo::test::RasterRenderEnginePtr box(new velmo::test::RasterRenderEngine(400, 60));
    EXPECT_TRUE(looksLikeBoxes(drawnAlone<velmo::test::RasterRenderEngine>(
                                   *box, "S", render::RenderFont::DEFAULT_FONT(),
                                   [](velmo::test::RasterRenderEngine& e) { return velmo::test::imageOf(e); }),
                               1));
}
