#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/SceneCheck.h"
#include "support/ExtendedRecordingEngine.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/BufferedRenderImage.h"
#include "toolkit/render/RenderableStack.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::PerspectiveMatrix;
using com::kest::map::tarnel::geo::PerspectiveMatrixPtr;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using namespace com::kest::map::tarnel::render;
using namespace velmo::test;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

RenderColorPtr colour(float r, float g, float b, float a = 1.0f) { return RenderColorPtr(new RenderColor(r, g, b, a)); }

// Every pixel of the engine against a table of exceptions to a background.
void expectPixels(const RasterRenderEngine& e, std::uint32_t background,
                  const std::vector<std::tuple<int, int, std::uint32_t>>& exceptions) {
    ArgbImage expected = imageOf(e);
    std::fill(expected.pixels.begin(), expected.pixels.end(), static_cast<std::int32_t>(background));
    for (const auto& [x, y, argb] : exceptions) {
        expected.pixels[static_cast<std::size_t>(y * expected.width + x)] = static_cast<std::int32_t>(argb);
    }
    EXPECT_EQ(ImageComparison::countDifferentPixels(imageOf(e), expected, 0), 0);
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    PngFile::write(ImageComparison::outputPath(suite, ::testing::UnitTest::GetInstance()->current_test_info()->name()),
                   imageOf(e));
}

TEST(RecordingRenderEngineTest, CallsWithTheirState) {
    const RecordingRenderEnginePtr e(new RecordingRenderEngine());
    e->setColor(RenderColor::RED());
    e->setPolylineWidth(3);
    e->renderLine(0, 0, 10, 5);
    e->setLineJoinAndCap(2, 1);
    e->setTransformation(PerspectiveMatrix::createScaling(2, 2));
    e->renderString(lang::String::fromUTF8("ab"), 1.5, 2);
    e->clear();
    ASSERT_EQ(e->calls().size(), 3u);
    EXPECT_EQ(e->lines(), (std::vector<std::string>{"renderLine(0,0,10,5)", "renderString(ab,1.5,2)", "clear()"}));
    EXPECT_EQ(e->calls()[0].lineWithState(),
              "renderLine(0,0,10,5) color=1,0,0,1 font=Arial-0-10 width=3 border=0 cap=0 join=0 fill=0 quality=0 "
              "style=0 segment=20 matrix=none");
    EXPECT_EQ(e->calls()[1].state.text(),
              "color=1,0,0,1 font=Arial-0-10 width=3 border=0 cap=1 join=2 fill=0 quality=0 style=0 segment=20 "
              "matrix=2,0,0,0,2,0,0,0,1");
    // Metrics of the empty engine.
    EXPECT_EQ(e->getFontWidth(lang::String::fromUTF8("abc")), 21.0);
    EXPECT_EQ(e->getFontAscent() + e->getFontDescent(), 12.0);
}

TEST(ExtendedRecordingEngineTest, ExtensionsAreFoundAndRecorded) {
    const ExtendedRecordingEnginePtr e(new ExtendedRecordingEngine());
    const lang::ObjectPtr object(e);
    ASSERT_TRUE(lang::Object::instanceOf(object, RenderEngineExt3D::classInfo().get()));
    ASSERT_TRUE(lang::Object::instanceOf(object, RenderEngineExtLoad::classInfo().get()));
    ASSERT_TRUE(lang::Object::instanceOf(object, RenderEngineExtMapRenderable::classInfo().get()));
    // Through the interfaces, as the callers reach them.
    const RenderEngineExt3DPtr threeD(object);
    const RenderEngineExtLoadPtr load(object);
    const RenderEngineExtMapRenderablePtr mapped(object);
    const DrawPointTransformationPtr view(new LinearPointTransformation());
    const RenderablePtr renderable(new RenderableStack());
    e->renderLine(1, 2, 3, 4);
    threeD->beginBillboard(1, 2, 30, 40);
    threeD->endBillboard();
    threeD->setZLevel(2.5);
    load->startLoading(view);
    load->loadCompleted(DrawPointTransformationPtr());
    load->abortLoading();
    mapped->setMapRenderable(renderable);
    EXPECT_EQ(e->lines(), (std::vector<std::string>{"renderLine(1,2,3,4)", "beginBillboard(1,2,30,40)", "endBillboard()",
                                                    "setZLevel(2.5)", "startLoading(view)", "loadCompleted(null)",
                                                    "abortLoading()", "setMapRenderable(renderable)"}));
    EXPECT_EQ(e->calls()[4].object.get(), view.get());
    EXPECT_EQ(e->calls()[7].object.get(), renderable.get());
}

TEST(PngFileTest, WrittenAndReadBackKeepsEveryPixel) {
    ArgbImage image;
    image.width = 7;
    image.height = 5;
    for (std::int32_t i = 0; i < 35; ++i) {
        const std::uint32_t p = (static_cast<std::uint32_t>(i * 7 + 3) << 24) | (static_cast<std::uint32_t>(i * 37) << 16) |
                                (static_cast<std::uint32_t>(255 - i) << 8) | static_cast<std::uint32_t>(i * 5);
        image.pixels.push_back(static_cast<std::int32_t>(p & 0xFFFFFFFFu));
    }
    image.pixels[0] = 0;                     // transparent black
    image.pixels[1] = static_cast<std::int32_t>(0xFFFFFFFFu);
    const std::string path = ImageComparison::outputPath("PngFileTest", "roundTrip");
    PngFile::write(path, image);
    const ArgbImage back = PngFile::read(path);
    ASSERT_EQ(back.width, 7);
    ASSERT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_THROW(PngFile::read(path + ".missing"), std::runtime_error);
}

TEST(PngFileTest, OpaqueRgbFilesOfTheExpectedImages) {
    // rsvg-convert writes these; every pixel reads with some alpha and the image has ink.
    const ArgbImage shapes = PngFile::read(ImageComparison::dataPath("shapes.png"));
    EXPECT_EQ(shapes.width, 200);
    EXPECT_EQ(shapes.height, 110);
    EXPECT_EQ(shapes.at(95, 25), 0xFF0000FFu);  // inside the filled blue rectangle
    EXPECT_EQ(shapes.at(5, 105) >> 24, 0u);      // outside every shape
}

TEST(ImageComparisonTest, ShiftedCopyFailsAndCopyPasses) {
    const RasterRenderEnginePtr e(new RasterRenderEngine(40, 40));
    e->setColor(colour(0, 0, 0));
    e->renderFilledRectangle(10, 10, 20, 20);
    const ArgbImage image = imageOf(*e);
    ArgbImage shifted = image;
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 39; x >= 0; --x) {
            shifted.pixels[static_cast<std::size_t>(y * 40 + x)] = x == 0 ? 0 : image.pixels[static_cast<std::size_t>(y * 40 + x - 1)];
        }
    }
    const SceneComparison same = ImageComparison::compareScene(image, image);
    EXPECT_EQ(same.inkPixels, 400);
    EXPECT_EQ(same.share, 0.0);
    // The shift leaves two columns of 20 pixels unmatched among 420 ink pixels.
    const SceneComparison moved = ImageComparison::compareScene(shifted, image);
    EXPECT_EQ(moved.inkPixels, 420);
    EXPECT_EQ(moved.mismatched, 40);
    EXPECT_GT(moved.share, 0.005);
    EXPECT_EQ(moved.diff.at(10, 15), 0xFFFF0000u);
    EXPECT_EQ(ImageComparison::countDifferentPixels(shifted, image, 0), 40);
    ArgbImage smaller = image;
    smaller.width = 20;
    EXPECT_EQ(ImageComparison::compareScene(smaller, image).share, 1.0);
    EXPECT_EQ(ImageComparison::countDifferentPixels(smaller, image, 0), -1);
}

TEST(RasterRenderEngineTest, BufferedImageBlittedOverAColouredBackground) {
    const RasterRenderEnginePtr e(new RasterRenderEngine(10, 10));
    e->setColor(colour(0, 0, 1));
    e->clear();
    const BufferedRenderImagePtr image(new BufferedRenderImage(2, 2));
    const std::uint32_t source[4] = {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0xFF00FF00u};
    for (int i = 0; i < 4; ++i) image->pixels->data[i] = static_cast<std::int32_t>(source[i]);
    e->renderImage(RenderImagePtr(image), 3, 4);
    // Source over: green at alpha 128 over opaque blue gives G = 255 * 128 / 255 = 128 and
    // B = 255 * 127 / 255 = 127.
    expectPixels(*e, kBlue, {{3, 4, 0xFFFF0000u}, {4, 4, 0xFF00807Fu}, {4, 5, 0xFF00FF00u}});
    EXPECT_EQ(e->lines().back(), "renderImage(image,3,4)");
}

TEST(RasterRenderEngineTest, ImagesUnderTranslationsAndScalings) {
    const BufferedRenderImagePtr image(new BufferedRenderImage(2, 1));
    image->pixels->data[0] = static_cast<std::int32_t>(0xFFFF0000u);
    image->pixels->data[1] = static_cast<std::int32_t>(0xFF00FF00u);
    struct Case {
        const char* what;
        PerspectiveMatrixPtr matrix;
        double x, y;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    const PerspectiveMatrixPtr moved = PerspectiveMatrix::createTranslation(1.4, 2.5);
    const PerspectiveMatrixPtr doubled = PerspectiveMatrix::createScaling(2, 2);
    const Case cases[] = {
        // (1.4, 2.5) + (1, 1) rounds to (2, 4).
        {"translation", moved, 1, 1, {{2, 4, 0xFFFF0000u}, {3, 4, 0xFF00FF00u}}},
        // Nearest samples of the inverse: each source pixel covers 2 x 2 device pixels from (2, 2).
        {"scaling", doubled, 1, 1,
         {{2, 2, 0xFFFF0000u}, {3, 2, 0xFFFF0000u}, {2, 3, 0xFFFF0000u}, {3, 3, 0xFFFF0000u},
          {4, 2, 0xFF00FF00u}, {5, 2, 0xFF00FF00u}, {4, 3, 0xFF00FF00u}, {5, 3, 0xFF00FF00u}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RasterRenderEnginePtr e(new RasterRenderEngine(8, 8));
        e->setColor(RenderColor::WHITE());
        e->clear();
        e->setTransformation(c.matrix);
        e->renderImage(RenderImagePtr(image), c.x, c.y);
        expectPixels(*e, kWhite, c.pixels);
    }
}

TEST(RasterRenderEngineTest, OffscreenImageDrawnByItsOwnEngineThenOntoTheMainOne) {
    const RasterRenderEnginePtr main(new RasterRenderEngine(10, 8));
    ASSERT_TRUE(main->isOfflineImageSupported());
    const OfflineRenderImagePtr off = main->createOfflineImage(4, 3);
    ASSERT_FALSE(off.isNull());
    EXPECT_EQ(off->getWidth(), 4);
    EXPECT_EQ(off->getHeight(), 3);
    EXPECT_EQ(off->getPixels().get(), off->getPixels().get());
    for (std::int32_t i = 0; i < 12; ++i) EXPECT_EQ(off->getPixels()->data[i], 0);
    const RenderEnginePtr inner = off->getRenderEngine();
    EXPECT_EQ(inner->getBounds()->width, 4.0);
    EXPECT_EQ(inner->getBounds()->height, 3.0);
    EXPECT_EQ(inner->getColor().get(), RenderColor::BLACK().get());
    inner->setColor(colour(1, 0, 0));
    inner->clear();
    inner->setColor(colour(0, 1, 0));
    inner->renderFilledRectangle(1, 1, 2, 1);

    main->setColor(RenderColor::WHITE());
    main->clear();
    main->renderImage(RenderImagePtr(off), 5, 2);
    std::vector<std::tuple<int, int, std::uint32_t>> drawn;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) drawn.emplace_back(5 + x, 2 + y, (y == 1 && (x == 1 || x == 2)) ? 0xFF00FF00u : 0xFFFF0000u);
    }
    expectPixels(*main, kWhite, drawn);

    // The no-argument form takes the bounds.
    EXPECT_EQ(main->createOfflineImage()->getWidth(), 10);
}

TEST(RasterRenderEngineTest, OffscreenSizesAreChecked) {
    const RasterRenderEnginePtr e(new RasterRenderEngine(2, 2));
    enum Failure { None, Argument, Memory };
    struct Case {
        std::int32_t w, h;
        Failure failure;
    };
    const Case cases[] = {{-1, 3, Argument}, {3, -1, Argument}, {5000, 5000, Memory}, {65536, 65536, Memory},
                          {1000, 1000, None}, {0, 0, None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Failure got = None;
        try {
            e->createOfflineImage(c.w, c.h);
        } catch (const lang::IllegalArgumentExceptionPtr&) {
            got = Argument;
        } catch (const lang::OutOfMemoryErrorPtr&) {
            got = Memory;
        }
        EXPECT_EQ(got, c.failure);
    }
}

TEST(RasterRenderEngineTest, ClearAndTextBoxes) {
    const RasterRenderEnginePtr e(new RasterRenderEngine(30, 12));
    // Components beyond 1 are clamped, not spilled.
    e->setColor(colour(1.5f, 0.5f, -1.0f));
    e->clear();
    EXPECT_EQ(e->pixel(0, 0), 0xFFFF7F00u);
    e->setColor(RenderColor::BLACK());
    e->renderString(lang::String::fromUTF8("a b"), 2, 10);
    // Boxes [2, 7) x [2, 10) and [16, 21) x [2, 10); the blank at 9 leaves nothing.
    EXPECT_EQ(e->pixel(2, 2), 0xFF000000u);
    EXPECT_EQ(e->pixel(6, 9), 0xFF000000u);
    EXPECT_EQ(e->pixel(7, 5), 0xFFFF7F00u);
    EXPECT_EQ(e->pixel(11, 5), 0xFFFF7F00u);
    EXPECT_EQ(e->pixel(16, 5), 0xFF000000u);
    EXPECT_EQ(e->pixel(2, 10), 0xFFFF7F00u);
}

}  // namespace
