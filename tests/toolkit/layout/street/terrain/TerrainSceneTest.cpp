// The terrain raster of a synthetic ridge on the raster engine against the expected image that
// tools/terrain_ridge_scene.py writes from its own implementation of the raster rules, pixel by
// pixel within 1 per channel.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/FakeElevationDatabase.h"
#include "support/FixedScaleTransformation.h"
#include "support/ImageComparison.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "support/SdfValues.h"
#include "toolkit/layout/street/terrain/StreetMapLayerTerrain.h"
#include "toolkit/render/RenderContext.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::layout::street::terrain::StreetMapLayerTerrain;
using com::kest::map::tarnel::layout::street::terrain::StreetMapLayerTerrainPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::FixedScaleTransformation;

namespace {

// The ridge of the scene, as the script has it: the map point rounded to whole units; no data
// west of x = 3; the height code rises 1.5 per unit towards the crest at x = 40 and by 1 every
// 2 units north; slopes of 15 degrees up to the crest and -15 after it in x, 10 degrees in y.
// Heights stay the fake's 0.5 m per code.
class RidgeDatabase;
using RidgeDatabasePtr = lang::TypedPtr<RidgeDatabase, velmo::test::FakeElevationDatabasePtr>;
class RidgeDatabase : public lang::Extends<RidgeDatabase, velmo::test::FakeElevationDatabase> {
    TOLV_CLASS(RidgeDatabase, "velmo.test.RidgeDatabase", None)
public:
    RidgeDatabase() = default;
    RidgeDatabase(const RidgeDatabase&) = delete;

    void getHeightCodes(const PointsPtr& points, const CodesPtr& out) override {
        for (std::int32_t i = 0; i < points->getSize() && i < out->length; ++i) {
            const long x = std::lround(points->x->data[i]);
            const long y = std::lround(points->y->data[i]);
            const long code = x < 3 ? -32768 : std::max(0L, 60 - 3 * std::labs(x - 40) / 2) + y / 2;
            out->data[i] = static_cast<std::int16_t>(code);
        }
    }
    void getSlopeCodes(const PointsPtr& points, const CodesPtr& out) override {
        for (std::int32_t i = 0; i < points->getSize() && i < out->length; ++i) {
            const long x = std::lround(points->x->data[i]);
            const std::int8_t ax = x < 40 ? 15 : x > 40 ? -15 : 0;
            const std::int8_t ay = 10;
            out->data[i] = static_cast<std::int16_t>(
                static_cast<std::uint16_t>((static_cast<std::uint8_t>(ax) << 8) | static_cast<std::uint8_t>(ay)));
        }
    }
};

}  // namespace

TEST(TerrainSceneTest, RidgeMatchesTheIndependentRaster) {
    const velmo::test::ArgbImage expected = velmo::test::PngFile::read(std::string(VELMO_STREET_DATA_DIR) + "/terrain.png");
    ASSERT_EQ(expected.width, 80);
    ASSERT_EQ(expected.height, 40);
    const velmo::test::RasterRenderEnginePtr engine(new velmo::test::RasterRenderEngine(80, 40));
    // Screen (j, i) is map (j, 40 - i).
    const velmo::test::FixedScaleTransformationPtr view(new FixedScaleTransformation(FixedScaleTransformation::Scale{}));
    view->setOutput(0, 0, 80, 40);
    view->setView(40, 20, 80);
    engine->setBounds(0, 0, 80, 40);
    const RidgeDatabasePtr db(new RidgeDatabase());
    const StreetMapLayerTerrainPtr layer(new StreetMapLayerTerrain());
    layer->init(velmo::test::parsedText("colorFunction = \"0 0 90 0, 2000000 150 200 60, 4000000 255 255 255\" "
                                        "contourDistance = \"500000\" contourWeight = \"0.25\""),
                StreamLocatorPtr());
    layer->setElevationDatabase(db);
    layer->paintStart(com::kest::map::tarnel::render::RenderContextPtr(), engine, view);
    layer->removeAllMapLayerChangedListeners();

    const velmo::test::ArgbImage actual = velmo::test::imageOf(*engine);
    velmo::test::PngFile::write(velmo::test::ImageComparison::outputPath("street", "terrain"), actual);
    EXPECT_EQ(velmo::test::ImageComparison::countDifferentPixels(actual, expected, 1), 0);
}
