// The street map's frames on the raster engine: the kept frame image (made, shown again, renewed
// on a resize or a map change, skipped when the engine gives none) and the two scenes against
// hand-written SVGs rasterised by rsvg-convert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreetMapFixture.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
namespace render = com::kest::map::tarnel::render;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;
using velmo::test::StreetMapFixture;
using velmo::test::StubMapLayer;

namespace {

// The scene of protocol.svg in map units (one per pixel, map y up: y = 150 - top - height).
const char* kScene = R"(
background = "240 240 240"
layers = {
  red = { class = "velmo.test.StubMapLayer" levels = [ "-1" ] color = "200 0 0" rect = [ "20" "70" "80" "60" ] }
  blue = { class = "velmo.test.StubMapLayer" levels = [ "-1" ] pass = "2" color = "0 0 200" rect = [ "60" "50" "60" "60" ] }
  orange = { class = "velmo.test.StubMapLayer" levels = [ "0" ] pass = "3" color = "200 120 0" rect = [ "30" "40" "40" "40" ] }
  green = { class = "velmo.test.StubMapLayer" levels = [ "1" ] color = "0 160 0" rect = [ "90" "70" "50" "50" ] }
  yellow = { class = "velmo.test.StubMapLayer" levels = [ "-1" ] color = "230 200 0" rect = [ "120" "40" "60" "50" ] }
}
drawGroups = [ [ "green" "orange" "blue" "red" ] [ "yellow" ] ]
)";

// A raster engine without offline images.
class NoImageEngine;
using NoImageEnginePtr = lang::TypedPtr<NoImageEngine, RasterRenderEnginePtr>;
class NoImageEngine : public lang::Extends<NoImageEngine, RasterRenderEngine> {
    TOLV_CLASS(NoImageEngine, "velmo.test.NoImageEngine", None)
public:
    NoImageEngine(std::int32_t w, std::int32_t h) : Extends(w, h) {}
    render::OfflineRenderImagePtr createOfflineImage(std::int32_t, std::int32_t) override { return {}; }
    using RasterRenderEngine::createOfflineImage;
};

std::vector<std::string> callNames(const RasterRenderEnginePtr& e) {
    std::vector<std::string> out;
    for (const auto& c : e->calls()) out.push_back(c.name);
    return out;
}

}  // namespace

class StreetMapImageTest : public StreetMapFixture {
protected:
    // The view of the scene: 200 x 150 pixels over the map square from (0, 0), one unit a pixel.
    void sceneView() {
        const lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>
            view(map->getTransformation());
        view->autoAdjustByLatitude = false;
        view->setOutput(0, 0, 200, 150);
        view->setView(100, 75, 200);
    }
};

TEST_F(StreetMapImageTest, ProtocolSceneStacksGroupsOverLevelsOverPasses) {
    configure(kScene);
    sceneView();
    velmo::test::checkImage(
        std::string(VELMO_STREET_DATA_DIR) + "/protocol.png", "protocol",
        [&](RasterRenderEngine& e) { map->paint(context, render::RenderEnginePtr(&e)); }, 0.005, "street");
}

// The first frame drawn through the kept image, then the map panned by (20, 10) pixels and zoomed
// 2x about the view centre while moving: the kept image is redrawn under the new view.
TEST_F(StreetMapImageTest, MotionSceneRedrawsTheKeptImage) {
    configure(kScene);
    sceneView();
    map->setFrameImageEnabled(true);
    map->setReuseFrameAtMotion(true);
    velmo::test::checkImage(
        std::string(VELMO_STREET_DATA_DIR) + "/motion.png", "motion",
        [&](RasterRenderEngine& e) {
            const render::RenderEnginePtr screen(&e);
            map->setMapChanged(true);
            map->paint(context, screen);
            const velmo::test::ArgbImage first = velmo::test::imageOf(e);
            velmo::test::PngFile::write(velmo::test::ImageComparison::outputPath("street", "motion.first"), first);
            // Content right by 20 and down by 10 pixels: the centre moves left and up on the map.
            map->getTransformation()->setView(80, 85, 100);
            map->setMapChanged(false);
            context->setMoving(true);
            StubMapLayer::takeTrace();
            e.clearCalls();
            map->paint(context, screen);
            // No layer painted: only the overlays ran.
            for (const std::string& entry : StubMapLayer::takeTrace()) {
                EXPECT_NE(entry.find(":paintOverFrame"), std::string::npos) << entry;
            }
            EXPECT_EQ(callNames(RasterRenderEnginePtr(&e)), (std::vector<std::string>{"clear", "renderImage"}));
        },
        0.005, "street");
}

// Without a background the kept image is cleared to transparent before each redraw: after two
// pans of 25 pixels only the last frame shows, nothing of the two before it. Each frame goes to
// a screen of its own, so that the screen shows the kept image alone.
TEST_F(StreetMapImageTest, KeptImageWithoutBackgroundShowsOnlyTheLastFrame) {
    std::string scene = kScene;
    scene.erase(scene.find("background"), scene.find('\n', scene.find("background")) - scene.find("background"));
    ASSERT_EQ(scene.find("background"), std::string::npos);
    configure(scene);
    sceneView();
    map->setFrameImageEnabled(true);
    velmo::test::checkImage(
        std::string(VELMO_STREET_DATA_DIR) + "/pans.png", "pans",
        [&](RasterRenderEngine& e) {
            map->paint(context, RasterRenderEnginePtr(new RasterRenderEngine(200, 150)));
            for (const double x : {125.0, 150.0}) {
                map->getTransformation()->setView(x, 75, 200);
                map->setMapChanged(true);
                map->paint(context, x == 150.0 ? render::RenderEnginePtr(&e)
                                               : render::RenderEnginePtr(new RasterRenderEngine(200, 150)));
            }
        },
        0.005, "street");
}

// The kept image: made and drawn on the first paint; shown alone (one image and the overlays)
// while nothing changed; drawn anew on a map change; replaced on a resize.
TEST_F(StreetMapImageTest, FrameImageKeptRedrawnAndReplaced) {
    configure(kScene);
    sceneView();
    map->setFrameImageEnabled(true);
    const RasterRenderEnginePtr raster(new RasterRenderEngine(200, 150));
    map->paint(context, raster);
    const render::OfflineRenderImagePtr first = map->frameImage;
    ASSERT_FALSE(first.isNull());
    const RasterRenderEnginePtr imageEngine(first->getRenderEngine());
    const std::size_t drawnInImage = imageEngine->calls().size();
    EXPECT_GT(drawnInImage, 5U);
    EXPECT_EQ(callNames(raster), (std::vector<std::string>{"clear", "renderImage"}));

    raster->clearCalls();
    StubMapLayer::takeTrace();
    map->paint(context, raster);
    EXPECT_EQ(map->frameImage, first);
    EXPECT_EQ(imageEngine->calls().size(), drawnInImage);
    EXPECT_EQ(callNames(raster), (std::vector<std::string>{"clear", "renderImage"}));
    EXPECT_EQ(StubMapLayer::takeTrace(), (std::vector<std::string>{"green:paintOverFrame", "orange:paintOverFrame",
                                                                  "blue:paintOverFrame", "red:paintOverFrame",
                                                                  "yellow:paintOverFrame"}));

    map->setMapChanged(true);
    map->paint(context, raster);
    EXPECT_EQ(map->frameImage, first);
    EXPECT_EQ(imageEngine->calls().size(), 2 * drawnInImage);

    const RasterRenderEnginePtr larger(new RasterRenderEngine(220, 150));
    map->setMapChanged(false);
    map->paint(context, larger);
    ASSERT_NE(map->frameImage, first);
    EXPECT_EQ(map->frameImage->getWidth(), 220);
    EXPECT_GT(RasterRenderEnginePtr(map->frameImage->getRenderEngine())->calls().size(), 5U);
}

// An engine that answers no offline image takes the direct path: the layers draw into it.
TEST_F(StreetMapImageTest, NoOfflineImageTakesTheDirectPath) {
    configure(kScene);
    sceneView();
    map->setFrameImageEnabled(true);
    const NoImageEnginePtr raster(new NoImageEngine(200, 150));
    map->paint(context, raster);
    EXPECT_TRUE(map->frameImage.isNull());
    const std::vector<std::string> calls = callNames(raster);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "renderFilledRectangle"), 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "renderImage"), 0);
}
