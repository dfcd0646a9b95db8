// Whole frames of the street map from map files: a theme over a map file written from a feature
// table, loaded inside painting through a feature database, drawn into the kept frame image with
// the street names floating along the streets and the point names on signs, and shown on the
// raster engine, against the image tools/street_frame_scene.py draws from the same table
// (rasterised by rsvg-convert).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/MemoryFigures.h"
#include "support/ImageComparison.h"
#include "support/MapFrameFixture.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "support/StdoutCapture.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
namespace render = com::kest::map::tarnel::render;
using velmo::test::MapFrameFixture;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;

namespace {

// The styles tools/street_frame_scene.py repeats, over the given feature types and the
// properties holding the names of streets and points.
struct FrameTypes {
    std::string park, lake, street, oneway, poi, streetName, pointName;
};

std::string theme(const FrameTypes& t) {
    std::string text = R"(
background = "240 240 240"
labelGenerator = {
  streetNames = { type = "float" font = "Arial,10" }
  pointNames = { type = "sign" font = "Arial,10" positioning = "2,0,east" }
}
layers = {
  parks = { type = "area" features = { type = "PARK" } fillColor = "120,200,120" borderColor = "0,100,0"
            borderWidth = "1" joinAreas = "true" }
  lakes = { type = "area" features = { type = "LAKE" } fillColor = "100,150,230" borderColor = "40,80,160"
            borderWidth = "1" }
  streets = { type = "line" features = { type = "STREET" } width = "10" borderColor = "64,64,64" borderWidth = "2"
              fillColor = "white" labelGenerator = { name = { key = "STREETNAME" generator = "streetNames" } } }
  oneway = { type = "line" features = { type = "ONEWAY" } width = "8" fillColor = "240,208,96" arrowColor = "black"
             arrowWidth = "0.8" arrowLength = "1" arrowDist = "4" arrowShaftLength = "1" arrowShaftWidth = "0.25" }
  pois = { type = "symbol" features = { type = "POI" } symbol = { type = "circle" fillColor = "200,0,0" size = "10" }
           labelGenerator = { name = { key = "POINTNAME" generator = "pointNames" } } }
  note = { type = "text" text = "Frame" font = "Arial,10" fillColor = "255,255,200" borderColor = "black"
           posX = "5" posY = "73" }
  scale = { type = "scaleBar" width = "100" }
  compass = { type = "compass" file = "svg/compass.svg" }
}
drawGroups = [ [ "parks" "lakes" "streets" "oneway" "pois" "scale" "note" "compass" ] ]
labelOrder = [ "pois" "streets" ]
)";
    for (const auto& [key, type] : {std::pair<std::string, std::string>{"PARK", t.park}, {"LAKE", t.lake},
                                    {"STREET", t.street}, {"ONEWAY", t.oneway}, {"POI", t.poi},
                                    {"STREETNAME", t.streetName}, {"POINTNAME", t.pointName}}) {
        const std::string quoted = "\"" + key + "\"";
        text.replace(text.find(quoted), quoted.size(), "\"" + type + "\"");
    }
    return text;
}

const std::string kTheme = theme({"park", "lake", "street", "oneway", "poi", "name", "name"});
// The native loader names its features by type code: areas, streets, points of interest, and
// their properties by name type: a street's name is its "Strassenname", a place's its "Ortsname";
// the native map holds no lake and no one-way street.
const std::string kNativeTheme =
    theme({"3102280", "lake", "31011050", "oneway", "9000001", "Strassenname", "Ortsname"});

// The script's view: 200 x 150 pixels over the map centred at (100, 75), one unit a pixel.
void frameView(const MapFrameFixture& f) {
    const lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>
        view(f.map->getTransformation());
    view->autoAdjustByLatitude = false;
    view->setOutput(0, 0, 200, 150);
    view->setView(100, 75, 200);
}

// The script's native view: 200 x 150 pixels in degrees, centred 100 m east and 90 m north of the
// map builder's anchor, 200 m east across: one pixel a metre east.
void nativeView(const MapFrameFixture& f) {
    const double units = 4294967295.0;
    const double unitsX = velmo::testsupport::RoadMapBuilder().unitsXPerMetre();
    const lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>
        view(f.map->getTransformation());
    view->autoAdjustByLatitude = false;
    view->setOutput(0, 0, 200, 150);
    view->setView((0x80000000u + 100.0 * unitsX) / units * 360.0 - 180.0,
                  (0xB0000000u + 90.0 * velmo::testsupport::kRoadUnitsYPerMetre) / units * 180.0 - 90.0,
                  200.0 * unitsX / units * 360.0);
}

// The texts the frame's labels drew: each sign label's text in one call, the characters of the
// floating labels one call each, label after label.
struct DrawnLabels {
    std::vector<std::string> signs;
    std::string floating;
};

DrawnLabels drawnLabels(const RasterRenderEngine& e) {
    DrawnLabels out;
    for (const auto& call : e.calls()) {
        if (call.name == "renderString") out.signs.push_back(call.text);
        if (call.name == "renderRotatedString") out.floating += call.text;
    }
    return out;
}

// Whether the floating characters are the given names, one after another in some order.
bool spellsNames(const std::string& floating, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    do {
        std::string joined;
        for (const std::string& n : names) joined += n;
        if (joined == floating) return true;
    } while (std::next_permutation(names.begin(), names.end()));
    return false;
}

// Paints the configured frame on the raster engine and compares it with the committed image of
// that name within 0.5 % of ink pixels; the kept frame image is written beside it for review.
// The table's names come back out of the map file as the labels' texts: the point names on
// signs, the street names along their streets.
void checkFrame(MapFrameFixture& f, const std::string& name, std::vector<std::string> pointNames,
                const std::vector<std::string>& streetNames) {
    velmo::test::checkImage(
        std::string(VELMO_STREET_DATA_DIR) + "/" + name + ".png", name,
        [&](RasterRenderEngine& e) {
            f.paint(render::RenderEnginePtr(&e));
            // The frame went through the kept image: the layers drew there, the screen shows it.
            ASSERT_FALSE(f.map->frameImage.isNull());
            const RasterRenderEnginePtr layers(f.map->frameImage->getRenderEngine());
            velmo::test::PngFile::write(velmo::test::ImageComparison::outputPath("street", name + "-layers"),
                                        velmo::test::imageOf(*layers));
            EXPECT_GT(layers->calls().size(), 6U);
            DrawnLabels drawn = drawnLabels(*layers);
            std::sort(drawn.signs.begin(), drawn.signs.end());
            std::sort(pointNames.begin(), pointNames.end());
            EXPECT_EQ(drawn.signs, pointNames);
            EXPECT_TRUE(spellsNames(drawn.floating, streetNames)) << drawn.floating;
        },
        0.005, "street");
}

}  // namespace

TEST(MapFrameTest, SmdFrameMatchesTheIndependentRenderer) {
    const std::string data = VELMO_STREET_DATA_DIR;
    MapFrameFixture f;
    f.writeSmd(velmo::test::readFeatureTable(data + "/frame-smd.features"));
    f.configureMap(kTheme, data + "/..");
    frameView(f);
    checkFrame(f, "frame-smd", {"Kiosk", "Cafe"}, {"Ringstrasse", "Querweg"});
}

// The same theme over a native map written from a table in metres and loaded through the native
// map-file loader: an area, a street of two segments, a second street and a point of interest.
TEST(MapFrameTest, NativeFrameMatchesTheIndependentRenderer) {
    const std::string data = VELMO_STREET_DATA_DIR;
    MapFrameFixture f;
    f.writeNative(velmo::test::readFeatureTable(data + "/frame-native.features"));
    f.configureMap(kNativeTheme, data + "/..");
    nativeView(f);
    checkFrame(f, "frame-native", {"Mitte"}, {"Hauptstrasse"});
}

// Two places 1000 units apart: at the first, Landstrasse, another street and two stops; at the
// second, a street and a stop. The street layer's variation reads the streets' property "name",
// the stops' hit texts their property "stop": neither is among the layers' "features" keys, only
// the styles know them (and the map's loader loads only properties some request names).
const std::vector<velmo::test::TableFeature> kTwoPlaces = {
    {"street", "Landstrasse", false, {{10, 100}, {190, 100}}}, {"street", "Kirchweg", false, {{10, 40}, {190, 40}}},
    {"stop", "Quaderle", false, {{60, 70}}},                     {"stop", "Post", false, {{140, 70}}},
    {"street", "Ostweg", false, {{1010, 75}, {1190, 75}}},        {"stop", "Fern", false, {{1100, 110}}},
};

const char* const kLoadPropertyTheme = R"(
background = "240 240 240"
layers = {
  streets = { type = "line" features = { type = "street" } width = "10" borderColor = "64,64,64" borderWidth = "2"
              fillColor = "white" variations = [ { pattern = "name=Landstrasse" fillColor = "255,0,0" } ] }
  stops = { type = "symbol" features = { type = "stop" } symbol = { type = "circle" fillColor = "0,0,200" size = "10" }
            hitString = "stop ${stop}" }
}
drawGroups = [ [ "streets" "stops" ] ]
)";

// The hit texts of the frame's zones, sorted.
std::vector<std::string> hitTexts(const MapFrameFixture& f) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < f.map->hitZones->size(); ++i) {
        const street::HitZonePtr zone(f.map->hitZones->elementAt(i));
        texts.push_back(zone->text.isNull() ? "null" : zone->text->toUTF8());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// What a frame draws never depends on where the map was first shown, nor on how it loads: the
// properties that the style and the hit texts read are asked for with the very first load. In
// both loading modes, shown first at the first place or first at the second and then moved to
// the first, the frame at the first place draws Landstrasse red and names both stops.
TEST(MapFrameTest, LoadPropertiesOfTheStyleReachTheFirstLoad) {
    for (const bool synchronous : {true, false}) {
        for (const bool startFar : {false, true}) {
            SCOPED_TRACE(std::string(synchronous ? "synchronous" : "asynchronous") + (startFar ? ", far first" : ""));
            MapFrameFixture f;
            f.writeSmd(kTwoPlaces, {{"stop", "stop"}});
            f.configureMap(kLoadPropertyTheme);
            f.map->setSynchronousLoad(synchronous);
            const lang::TypedPtr<street::transform::LinearPointTransformation,
                                 street::transform::DrawPointTransformationPtr>
                view(f.map->getTransformation());
            view->autoAdjustByLatitude = false;
            view->setOutput(0, 0, 200, 150);
            std::vector<double> places = {100};
            if (startFar) places.insert(places.begin(), 1100);
            const std::string name = std::string("load-properties-") + (synchronous ? "sync" : "async") +
                                     (startFar ? "-far" : "");
            velmo::test::checkImage(
                std::string(VELMO_STREET_DATA_DIR) + "/load-properties.png", name,
                [&](RasterRenderEngine& e) {
                    for (const double x : places) {
                        view->setView(x, 75, 200);
                        f.map->setMapChanged(true);
                        if (!synchronous) {
                            f.map->loadViewAsync(render::RenderEnginePtr(&e), f.context, false);
                            f.db->getWorkerThread()->waitUntilIdle();
                        }
                        f.paint(render::RenderEnginePtr(&e));
                    }
                    EXPECT_EQ(hitTexts(f), (std::vector<std::string>{"stop Post", "stop Quaderle"}));
                },
                0.005, "street");
        }
    }
}

// A symbol file larger than one image may hold (1.2 MB, one path of 200,000 points) fails to
// read once, with one stack trace; the frame draws everything else, and the next frame neither
// reads nor reports it again. Against large-symbols.svg.
TEST(MapFrameTest, ASymbolTooLargeFailsOnceAndTheFrameGoesOn) {
    using velmo::test::TableFeature;
    MapFrameFixture f;
    f.writeSmd({TableFeature{"street", "", false, {{10, 40}, {190, 40}}}, TableFeature{"small", "", false, {{60, 70}}},
                TableFeature{"big", "", false, {{140, 70}}}});
    {
        std::ofstream small(f.dir.path() / "small.svg");
        small << "<svg width=\"10\" height=\"10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></svg>";
        std::ofstream big(f.dir.path() / "big.svg");
        big << "<svg width=\"1000\" height=\"1000\"><path d=\"M 0 0";
        for (int i = 1; i < 200000; ++i) big << " L " << (i * 37) % 1000 << ' ' << (i * 61) % 1000;
        big << "\"/></svg>";
    }
    ASSERT_GT(std::filesystem::file_size(f.dir.path() / "big.svg"), 1200000u);
    f.configureMap(R"(
background = "240 240 240"
layers = {
  streets = { type = "line" features = { type = "street" } width = "10" borderColor = "64,64,64" borderWidth = "2"
              fillColor = "white" }
  symbols = { type = "symbol" features = { types = [ "small,big" ] } symbol = { type = "svg" file = "\${type}.svg" size = "10" } }
}
drawGroups = [ [ "streets" "symbols" ] ]
)",
                   f.dir.path().string());
    frameView(f);
    velmo::test::checkImage(
        std::string(VELMO_STREET_DATA_DIR) + "/large-symbols.png", "large-symbols",
        [&](RasterRenderEngine& e) {
            for (int frame = 0; frame < 2; ++frame) {
                SCOPED_TRACE(frame);
                velmo::test::StdoutCapture printed;
                f.map->setMapChanged(true);
                EXPECT_NO_THROW(f.paint(render::RenderEnginePtr(&e)));
                const std::string text = printed.text();
                const std::string expected = "SVG file big.svg holds more than 262144 bytes";
                EXPECT_EQ(text.find(expected) != std::string::npos, frame == 0) << text;
            }
        },
        0.005, "street");
}

// Dash patterns the engine could not draw: a segment length below a pixel (which would cut the
// lines into pieces without bound), a negative and an infinite one draw solid, both on lines and
// on an area's outline; a pattern of whole pixels stays dashed. Against dashes.svg.
TEST(MapFrameTest, DashesBelowAPixelOrNotFiniteDrawSolid) {
    using velmo::test::TableFeature;
    MapFrameFixture f;
    f.writeSmd({TableFeature{"field", "", true, {{20, 20}, {180, 20}, {180, 50}, {20, 50}}},
                TableFeature{"tiny", "", false, {{20, 130}, {180, 130}}},
                TableFeature{"negative", "", false, {{20, 110}, {180, 110}}},
                TableFeature{"infinite", "", false, {{20, 90}, {180, 90}}},
                TableFeature{"dashed", "", false, {{20, 70}, {180, 70}}}});
    f.configureMap(R"(
background = "240 240 240"
layers = {
  field = { type = "area" features = { type = "field" } fillColor = "230,230,160" borderColor = "black"
            borderWidth = "2" borderDashDistance = "0.0001" }
  tiny = { type = "line" features = { type = "tiny" } width = "6" fillColor = "200,0,0" dashDistance = "0.000001" }
  negative = { type = "line" features = { type = "negative" } width = "6" fillColor = "0,0,200" dashDistance = "-2" }
  infinite = { type = "line" features = { type = "infinite" } width = "6" fillColor = "0,160,0"
               dashDistance = "Infinity" }
  dashed = { type = "line" features = { type = "dashed" } width = "4" fillColor = "black" dashDistance = "2" }
}
drawGroups = [ [ "field" "tiny" "negative" "infinite" "dashed" ] ]
)");
    frameView(f);
    velmo::test::checkImage(
        std::string(VELMO_STREET_DATA_DIR) + "/dashes.png", "dashes",
        [&](RasterRenderEngine& e) {
            f.paint(render::RenderEnginePtr(&e));
            // The engine was handed whole-pixel patterns only.
            const RasterRenderEnginePtr layers(f.map->frameImage->getRenderEngine());
            for (const auto& call : layers->calls()) {
                if (call.state.polylineStyle == 1) {
                    EXPECT_GE(call.state.segmentLength, 1.0) << call.line();
                }
            }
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
