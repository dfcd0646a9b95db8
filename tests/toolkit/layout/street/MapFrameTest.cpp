// Whole frames of the street map from map files: a theme over a map file written from a feature
// table, loaded inside painting through a feature database, drawn into the kept frame image and
// shown on the raster engine, against the image tools/street_frame_scene.py draws from the same
// table (rasterised by rsvg-convert).
#include <gtest/gtest.h>

#include <string>

#include "base/MemoryFigures.h"
#include "support/ImageComparison.h"
#include "support/MapFrameFixture.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
namespace render = com::kest::map::tarnel::render;
using velmo::test::MapFrameFixture;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;

namespace {

// The styles tools/street_frame_scene.py repeats.
const char* kTheme = R"(
background = "240 240 240"
layers = {
  parks = { type = "area" features = { type = "park" } fillColor = "120,200,120" borderColor = "0,100,0"
            borderWidth = "1" joinAreas = "true" }
  lakes = { type = "area" features = { type = "lake" } fillColor = "100,150,230" borderColor = "40,80,160"
            borderWidth = "1" }
  streets = { type = "line" features = { type = "street" } width = "10" borderColor = "64,64,64" borderWidth = "2"
              fillColor = "white" }
  oneway = { type = "line" features = { type = "oneway" } width = "8" fillColor = "240,208,96" arrowColor = "black"
             arrowWidth = "0.8" arrowLength = "1" arrowDist = "4" arrowShaftLength = "1" arrowShaftWidth = "0.25" }
  pois = { type = "symbol" features = { type = "poi" } symbol = { type = "circle" fillColor = "200,0,0" size = "10" } }
  note = { type = "text" text = "Frame" font = "Arial,10" fillColor = "255,255,200" borderColor = "black"
           posX = "5" posY = "73" }
  scale = { type = "scaleBar" width = "100" }
  compass = { type = "compass" file = "svg/compass.svg" }
}
drawGroups = [ [ "parks" "lakes" "streets" "oneway" "pois" "scale" "note" "compass" ] ]
)";

// The script's view: 200 x 150 pixels over the map centred at (100, 75), one unit a pixel.
void frameView(const MapFrameFixture& f) {
    const lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>
        view(f.map->getTransformation());
    view->autoAdjustByLatitude = false;
    view->setOutput(0, 0, 200, 150);
    view->setView(100, 75, 200);
}

}  // namespace

TEST(MapFrameTest, SmdFrameMatchesTheIndependentRenderer) {
    const std::string data = VELMO_STREET_DATA_DIR;
    MapFrameFixture f;
    f.writeSmd(velmo::test::readFeatureTable(data + "/frame-smd.features"));
    f.configureMap(kTheme, data + "/..");
    frameView(f);
    velmo::test::checkImage(
        data + "/frame-smd.png", "frame-smd",
        [&](RasterRenderEngine& e) {
            f.paint(render::RenderEnginePtr(&e));
            // The frame went through the kept image: the layers drew there, the screen shows it.
            ASSERT_FALSE(f.map->frameImage.isNull());
            const RasterRenderEnginePtr layers(f.map->frameImage->getRenderEngine());
            velmo::test::PngFile::write(velmo::test::ImageComparison::outputPath("street", "frame-smd-layers"),
                                        velmo::test::imageOf(*layers));
            EXPECT_GT(layers->calls().size(), 6U);
        },
        0.005, "street");
}

// Steady frames take no memory: after warm-up, 100 more frames of the loaded map on the empty
// engine, with loading switched off after the first, leave the pool's free memory as it was.
TEST(MapFrameTest, HundredSteadyFramesTakeNoMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "memory figures are those of the normal build";
#else
    MapFrameFixture f;
    f.writeSmd(velmo::test::readFeatureTable(std::string(VELMO_STREET_DATA_DIR) + "/frame-smd.features"));
    f.configureMap(kTheme, std::string(VELMO_STREET_DATA_DIR) + "/..");
    frameView(f);
    const lang::TypedPtr<render::debug::RenderEngineEmpty, render::RenderEnginePtr> empty(
        new render::debug::RenderEngineEmpty());
    empty->setBounds(0, 0, 200, 150);
    f.paint(empty);
    f.map->setAutoLoad(false);
    for (int i = 0; i < 10; ++i) f.paint(empty);
    const std::int64_t before = com::kest::base::freeMemory();
    for (int i = 0; i < 100; ++i) f.paint(empty);
    EXPECT_EQ(com::kest::base::freeMemory(), before);
#endif
}
