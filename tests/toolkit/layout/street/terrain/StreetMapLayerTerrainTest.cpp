// The terrain layer over the fake elevation database, whose heights are 0.5 m per code unit
// (height code x + 2 y of the map point, no data for x < 0) and whose slope code carries the map
// point's x and y, truncated, as whole degrees in its two bytes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "support/FakeElevationDatabase.h"
#include "support/Failures.h"
#include "support/FixedScaleTransformation.h"
#include "support/RecordingRenderEngine.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/layout/street/MapLayerChangedListener.h"
#include "toolkit/layout/street/terrain/StreetMapLayerTerrain.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/terrain/ElevationDatabaseEvent.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
using com::kest::map::tarnel::render::RenderContext;
using com::kest::map::tarnel::render::RenderContextPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using street::terrain::StreetMapLayerTerrain;
using street::terrain::StreetMapLayerTerrainPtr;
using velmo::test::FakeElevationDatabase;
using velmo::test::FakeElevationDatabasePtr;
using velmo::test::FixedScaleTransformation;
using velmo::test::parsedText;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;

namespace {

// One colour everywhere: (0, 128, 255).
const char* kBlue = "colorFunction = \"0 0 128 255\" ";

class TerrainTest : public ::testing::Test {
protected:
    ~TerrainTest() override {
        for (const StreetMapLayerTerrainPtr& l : made) l->removeAllMapLayerChangedListeners();
    }

    StreetMapLayerTerrainPtr terrain(const std::string& settings) {
        const StreetMapLayerTerrainPtr layer(new StreetMapLayerTerrain());
        layer->init(parsedText(settings), StreamLocatorPtr());
        layer->setElevationDatabase(db);
        made.push_back(layer);
        return layer;
    }

    // Output (0, 0, w, h) at 1 pixel per unit centred on the map point (cx, cy): screen (sx, sy)
    // is map (sx - w / 2 + cx, cy + h / 2 - sy).
    velmo::test::FixedScaleTransformationPtr viewOf(double w, double h, double cx, double cy, double ppu = 1.0) {
        const velmo::test::FixedScaleTransformationPtr v(
            new FixedScaleTransformation(FixedScaleTransformation::Scale{ppu, 1.0, 1.0, 1.0, 1.0, 1.0}));
        v->setOutput(0, 0, w, h);
        v->setView(cx, cy, w / ppu);
        engine->setBounds(0, 0, w, h);
        return v;
    }

    std::int32_t shadingOf(const StreetMapLayerTerrainPtr& layer, std::int32_t xDegrees, std::int32_t yDegrees) {
        const auto code = static_cast<std::int16_t>(static_cast<std::uint16_t>(
            (static_cast<std::uint8_t>(static_cast<std::int8_t>(xDegrees)) << 8) |
            static_cast<std::uint8_t>(static_cast<std::int8_t>(yDegrees))));
        return layer->shadingTable->data[code + 32768];
    }

    const FakeElevationDatabasePtr db{new FakeElevationDatabase()};
    const RecordingRenderEnginePtr engine{new RecordingRenderEngine()};
    const RenderContextPtr context{new RenderContext()};
    std::vector<StreetMapLayerTerrainPtr> made;
};

// Counts the change notifications of a layer.
class CountingListener;
using CountingListenerPtr = lang::TypedPtr<CountingListener, lang::ObjectPtr>;
class CountingListener : public lang::Extends<CountingListener, lang::Object, street::MapLayerChangedListener> {
    TOLV_CLASS(CountingListener, "velmo.test.TerrainCountingListener", None)
public:
    CountingListener() = default;
    CountingListener(const CountingListener&) = delete;
    void mapLayerChanged(const street::MapLayerPtr&) override { ++calls; }
    std::int32_t calls = 0;
};

}  // namespace

// The default light (1, 1, 1) / sqrt 3. Flat: v = 1 / sqrt 3, 1 + (int) 147.2 = 148. A slope of
// -45 degrees in x and y has the normal (1, 1, 1): v = 1, 256; +45 in both faces away: v < 0, 1.
TEST_F(TerrainTest, ShadingFactorsOfTheDefaultLight) {
    const StreetMapLayerTerrainPtr layer = terrain(kBlue);
    EXPECT_NEAR(layer->lightX, 1 / std::sqrt(3.0), 1e-15);
    layer->buildShadingTable();
    ASSERT_EQ(layer->shadingTable->length, 65536);
    EXPECT_EQ(shadingOf(layer, 0, 0), 148);
    EXPECT_EQ(shadingOf(layer, -45, -45), 256);
    EXPECT_EQ(shadingOf(layer, 45, 45), 1);
    // Codes 32767 (127, -1 degrees; 127 is no slope) and -32768 (-128, 0) are entries like any other.
    EXPECT_EQ(layer->shadingTable->data[65535], 1 + static_cast<std::int32_t>(255 * (1 / std::sqrt(3.0) *
                                                                                     (1 - std::tan(-M_PI / 180))) /
                                                                                std::sqrt(1 + std::pow(std::tan(M_PI / 180), 2))));
    EXPECT_EQ(layer->shadingTable->data[0], 148);
}

TEST_F(TerrainTest, InvalidLightAndBufferScale) {
    struct Case {
        const char* settings;
        const char* message;
    };
    const Case cases[] = {
        {"lightX = \"0\" lightY = \"0\" lightZ = \"0\"", "invalid light direction"},
        {"bufferScale = \"0\"", "invalid buffer scale"},
        {"bufferScale = \"-2\"", "invalid buffer scale"},
        {"bufferScale = \"NaN\"", "invalid buffer scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string failure = velmo::test::failureOf<lang::ExceptionPtr>([&] {
            const StreetMapLayerTerrainPtr layer(new StreetMapLayerTerrain());
            layer->init(parsedText(c.settings), StreamLocatorPtr());
        });
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
    }
}

// Heights enter the colour function as code x 0.5 m x 6500000 pi / 180: code 1 is about 56723,
// past the second stop at 10000; code -1 lies below the first; code -32768 (no data) is clear;
// code 32767 has its entry. Without stops the pre-set black stays.
TEST_F(TerrainTest, ColourTableByCode) {
    const StreetMapLayerTerrainPtr layer = terrain("colorFunction = \"0 255 0 0 10000 0 0 255\"");
    layer->buildColorTable();
    ASSERT_EQ(layer->colorTable->length, 65536);
    const std::int32_t* t = layer->colorTable->data;
    EXPECT_EQ(static_cast<std::uint32_t>(t[32768]), 0xFFFF0000u);
    EXPECT_EQ(static_cast<std::uint32_t>(t[32769]), 0xFF0000FFu);
    EXPECT_EQ(static_cast<std::uint32_t>(t[32767]), 0xFFFF0000u);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(static_cast<std::uint32_t>(t[65535]), 0xFF0000FFu);

    const StreetMapLayerTerrainPtr plain = terrain("");
    plain->buildColorTable();
    EXPECT_EQ(static_cast<std::uint32_t>(plain->colorTable->data[40000]), 0xFF000000u);
    EXPECT_EQ(plain->colorTable->data[0], 0);
}

// A 10 x 5 raster of the map x -5 .. 5, y 2.5 .. -2.5 (pixel corners). Printed by a Python 3
// implementation of the shading rules for the fake's codes (sample points (j, i) to map
// (j - 5, 2.5 - i), slope bytes truncated, tan of whole degrees, the default light): the left
// half has no data and stays clear.
TEST_F(TerrainTest, RasterPixelsShadedAndClearWithoutData) {
    const std::uint32_t expected[5][10] = {
        {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xFF00478D, 0xFF00468B, 0xFF004488, 0xFF004386, 0xFF004283},
        {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xFF004890, 0xFF00478E, 0xFF00468B, 0xFF004488, 0xFF004386},
        {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xFF004A93, 0xFF004890, 0xFF00478D, 0xFF00468B, 0xFF004488},
        {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xFF004A93, 0xFF004890, 0xFF00478D, 0xFF00468B, 0xFF004488},
        {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xFF004B95, 0xFF004A93, 0xFF004890, 0xFF00478D, 0xFF00468B},
    };
    const auto view = viewOf(10, 5, 0, 0);
    const StreetMapLayerTerrainPtr layer = terrain(kBlue);
    layer->paintStart(context, engine, view);
    ASSERT_FALSE(layer->raster.isNull());
    ASSERT_EQ(layer->raster->width, 10);
    ASSERT_EQ(layer->raster->height, 5);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(static_cast<std::uint32_t>(layer->raster->pixels->data[i * 10 + j]), expected[i][j]) << i << "," << j;
        }
    }
    ASSERT_EQ(engine->calls().size(), 1u);
    EXPECT_EQ(engine->calls()[0].line(), "renderImage(image,0,0)");
    EXPECT_EQ(engine->calls()[0].object.get(), layer->raster.get());
    // The database was told the sampling scale.
    EXPECT_EQ(db->lastPpu.load(), 1.0);
    // Without shading the table's colour as it is.
    const StreetMapLayerTerrainPtr flat = terrain(std::string(kBlue) + "enableShading = \"false\"");
    flat->paintStart(context, engine, view);
    EXPECT_EQ(static_cast<std::uint32_t>(flat->raster->pixels->data[9]), 0xFF0080FFu);
    EXPECT_EQ(flat->raster->pixels->data[0], 0);
}

// bufferScale 2 on 101 x 51: a raster of ceil(50.5) x ceil(25.5), drawn through the engine's
// transformation scaled by 2, which is put back.
TEST_F(TerrainTest, BufferScaleAndTheRasterCap) {
    const auto view = viewOf(101, 51, 60, 0, 1.0);
    const StreetMapLayerTerrainPtr layer = terrain(std::string(kBlue) + "bufferScale = \"2\"");
    layer->paintStart(context, engine, view);
    ASSERT_FALSE(layer->raster.isNull());
    EXPECT_EQ(layer->raster->width, 51);
    EXPECT_EQ(layer->raster->height, 26);
    ASSERT_EQ(engine->calls().size(), 1u);
    const auto& s = engine->calls()[0].state;
    ASSERT_TRUE(s.hasTransformation);
    EXPECT_EQ(s.matrix[0], 2);
    EXPECT_EQ(s.matrix[4], 2);
    EXPECT_TRUE(engine->getTransformation().isNull());
    EXPECT_EQ(db->lastPpu.load(), 0.5);

    // 5000 x 4000 is more than 16,777,216 pixels: no raster, nothing drawn.
    engine->clearCalls();
    const auto large = viewOf(5000, 4000, 60, 0, 1.0);
    const StreetMapLayerTerrainPtr big = terrain(kBlue);
    big->paintStart(context, engine, large);
    EXPECT_TRUE(big->raster.isNull());
    EXPECT_TRUE(engine->calls().empty());
}

// bufferScale 0.125 on 400 x 300: a raster of 3200 x 2400 = 7,680,000 pixels, under the cap but
// 30 MB, more than the heap gives a block: no raster and nothing drawn, and the frame goes on;
// the same layer at bufferScale 1 draws again.
TEST_F(TerrainTest, RasterBeyondTheHeapDrawsNothing) {
    const auto view = viewOf(400, 300, 60, 0, 1.0);
    const StreetMapLayerTerrainPtr layer = terrain(std::string(kBlue) + "bufferScale = \"0.125\"");
    layer->paintStart(context, engine, view);
    EXPECT_TRUE(layer->raster.isNull());
    EXPECT_TRUE(engine->calls().empty());
    layer->bufferScale = 1.0;
    layer->paintStart(context, engine, view);
    ASSERT_FALSE(layer->raster.isNull());
    EXPECT_EQ(layer->raster->width, 400);
    EXPECT_EQ(engine->calls().size(), 1u);
}

// contourMinPPU 1000: bands off up to 1000 px per unit, on above; each switch rebuilds the table.
TEST_F(TerrainTest, ContourSwitchRebuildsTheTable) {
    const StreetMapLayerTerrainPtr layer =
        terrain(std::string(kBlue) + "contourDistance = \"100\" contourWeight = \"0.5\" contourMinPPU = \"1000\"");
    ASSERT_FALSE(layer->contourFunction.isNull());
    auto view = viewOf(4, 2, 10, 0, 1000.0);
    layer->paintStart(context, engine, view);
    const lang::IntArrayPtr first = layer->colorTable;
    EXPECT_FALSE(layer->contourFunction->isContourEnabled());
    layer->paintStart(context, engine, view);
    EXPECT_EQ(layer->colorTable.get(), first.get());
    view = viewOf(4, 2, 10, 0, 2000.0);
    layer->paintStart(context, engine, view);
    EXPECT_TRUE(layer->contourFunction->isContourEnabled());
    EXPECT_NE(layer->colorTable.get(), first.get());
    EXPECT_TRUE(terrain(kBlue)->contourFunction.isNull());
}

// arrowDist 40 with the map origin at screen x 130 (view centre map x -30 on a 200 px output):
// columns -30, 10, 50, ... while below 200 + 40. arrowDist 0 draws no arrow.
TEST_F(TerrainTest, ArrowGridFixedToTheMap) {
    const auto view = viewOf(200, 40, -30, 0);
    const StreetMapLayerTerrainPtr layer = terrain(std::string(kBlue) + "arrowMinPPU = \"0\"");
    layer->paintStart(context, engine, view);
    std::set<double> columns;
    for (const auto& c : engine->calls()) {
        if (c.name == "renderFilledEllipse") columns.insert(c.numbers[0] + 3);
    }
    EXPECT_EQ(columns, (std::set<double>{-30, 10, 50, 90, 130, 170, 210}));

    engine->clearCalls();
    const StreetMapLayerTerrainPtr none = terrain(std::string(kBlue) + "arrowMinPPU = \"0\" arrowDist = \"0\"");
    none->paintStart(context, engine, view);
    EXPECT_EQ(engine->calls().size(), 1u);  // the raster only
}

// A slope arrow: the fake leaves the point as the gradient. (gx, gy) = (0.05, 0): m < 0.1, a
// green dot; (1, 0): m = 1 / sqrt 2, red, the line 15 px along (-1, 0).
TEST_F(TerrainTest, ArrowColoursAndDirection) {
    const StreetMapLayerTerrainPtr layer = terrain(kBlue);
    layer->paintArrow(engine, 10, 20, 0.05, 0);
    layer->paintArrow(engine, 10, 20, 1, 0);
    const auto& calls = engine->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].line(), "renderFilledEllipse(7,17,6,6)");
    EXPECT_EQ(calls[0].state.text().substr(0, 16), "color=0,0.8,0,1 ");
    EXPECT_EQ(calls[1].state.text().substr(0, 16), "color=0.8,0,0,1 ");
    EXPECT_EQ(calls[2].line(), "renderLine(10,20,-5,20)");
}

TEST_F(TerrainTest, ElevationEventsRepaintByKind) {
    struct Case {
        const char* settings;
        std::int32_t kind;
        std::int32_t fired;
    };
    const Case cases[] = {{"", 1, 1}, {"", 2, 0}, {"incompleteRepaint = \"false\"", 1, 0},
                          {"incompleteRepaint = \"false\"", 2, 1}, {"", 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " kind " + std::to_string(c.kind));
        const StreetMapLayerTerrainPtr layer = terrain(std::string(kBlue) + c.settings);
        const CountingListenerPtr listener(new CountingListener());
        layer->addMapLayerChangedListener(listener);
        db->emit(c.kind);
        EXPECT_EQ(listener->calls, c.fired);
        layer->removeAllMapLayerChangedListeners();
        db->emit(c.kind);
        EXPECT_EQ(listener->calls, c.fired);
    }
}

// r is the view's source box, s its pixels per unit over bufferScale.
TEST_F(TerrainTest, LoadingHooksReachTheDatabase) {
    const auto view = viewOf(100, 50, 10, 20, 4.0);
    const StreetMapLayerTerrainPtr layer = terrain(std::string(kBlue) + "bufferScale = \"2\"");
    const auto box = view->getSourceRegion()->getBox(0);
    const std::array<double, 4> expectedBox = {box->x, box->y, box->width, box->height};
    EXPECT_EQ(expectedBox[2], 25.0);
    layer->load(view);
    EXPECT_EQ(db->loadRegionCalls.load(), 1);
    EXPECT_EQ(db->lastPpu.load(), 2.0);
    EXPECT_EQ(db->lastBox(), expectedBox);
    layer->loadAsync(view);
    EXPECT_EQ(db->loadRegionAsyncCalls.load(), 1);
    layer->stopLoading();
    EXPECT_EQ(db->stopLoadingCalls.load(), 1);
    layer->clear(view);
    EXPECT_EQ(db->clearRegionCalls.load(), 1);
    EXPECT_EQ(db->lastBox(), expectedBox);
    layer->clear({});
    EXPECT_EQ(db->clearCacheCalls.load(), 1);

    // Without a database nothing happens.
    const StreetMapLayerTerrainPtr alone(new StreetMapLayerTerrain());
    alone->load(view);
    alone->paintStart(context, engine, view);
    EXPECT_EQ(db->loadRegionCalls.load(), 1);
    EXPECT_TRUE(engine->calls().empty());
}

// Nothing while moving unless high quality is kept.
TEST_F(TerrainTest, NoRasterWhileMoving) {
    const auto view = viewOf(10, 5, 0, 0);
    const StreetMapLayerTerrainPtr layer = terrain(kBlue);
    context->setMoving(true);
    layer->paintStart(context, engine, view);
    EXPECT_TRUE(engine->calls().empty());
    EXPECT_FALSE(layer->colorTable.isNull());
    const StreetMapLayerTerrainPtr kept = terrain(std::string(kBlue) + "highQualityAtMotion = \"true\"");
    kept->paintStart(context, engine, view);
    EXPECT_EQ(engine->calls().size(), 1u);
}
