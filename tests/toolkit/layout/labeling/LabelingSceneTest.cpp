#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageComparison.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "toolkit/layout/labeling/LabelGeneratorMap.h"
#include "toolkit/layout/labeling/LabelMatcher.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::ArgbImage;
using velmo::test::ImageComparison;
using velmo::test::PngFile;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;
using velmo::test::parsedText;
using velmo::test::str;

namespace {

// The generators of the scene, made by type name through the generator table.
const char* const kGenerators =
    "font = \"A,9\" "
    "plain = { type = \"sign\" font = \"A,9\" } "
    "boxed = { type = \"sign\" font = \"A,9\" borderColor = \"255,0,0\" borderWidth = \"1\" backgroundColor = \"255,255,0\" "
    "roundOff = \"4,4\" } "
    "halo = { type = \"sign\" font = \"A,9\" textBorderColor = \"0,160,255\" textBorderWidth = \"0.2\" "
    "textShadowColor = \"128,128,128\" textShadowXOffset = \"2\" textShadowYOffset = \"2\" } "
    "along = { type = \"float\" font = \"A,9\" } "
    "band = { type = \"float\" font = \"A,9\" backgroundColor = \"255,255,0\" } "
    "steps = { type = \"block\" font = \"A,9\" }";

using Points = std::vector<std::pair<double, double>>;

geo::DoubleGeometryPtr lineThrough(const Points& points) {
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    g->startLine(points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i) g->lineTo(points[i].first, points[i].second);
    return g;
}

geo::DoubleGeometryPtr pointAt(double x, double y) {
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    g->addPointPart(x, y);
    return g;
}

ArgbImage imageOf(const RasterRenderEngine& e) {
    ArgbImage image;
    image.width = e.imageWidth();
    image.height = e.imageHeight();
    image.pixels.assign(e.pixels()->data, e.pixels()->data + e.pixels()->length);
    return image;
}

}  // namespace

// One frame's label pass on the raster engine: the features of tests/data/labeling/scene.svg,
// whose comments work out every box and glyph; the expected image is rsvg-convert's
// (tools/expected-images.sh).
TEST(LabelingSceneTest, SignsFloatingAndBlockLabels) {
    const ArgbImage expected = PngFile::read(ImageComparison::dataPath("../labeling/scene.png"));
    const RasterRenderEnginePtr engine(new RasterRenderEngine(expected.width, expected.height));
    engine->setBounds(0, 0, expected.width, expected.height);
    const labeling::LabelGeneratorMapPtr generators(new labeling::LabelGeneratorMap());
    generators->init(parsedText(kGenerators), StreamLocatorPtr());
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    matcher->reset();
    matcher->setViewBox(geo::BoundingBoxPtr(new geo::BoundingBox(0, 0, expected.width, expected.height)));

    const double slope = M_PI / 6;
    const struct Feature {
        const char* generator;
        geo::DoubleGeometryPtr geometry;
        const char* text;
    } features[] = {
        {"plain", pointAt(50, 30), "Sign"},
        {"boxed", pointAt(150, 30), "Box"},
        {"halo", pointAt(250, 30), "Halo"},
        {"along", lineThrough({{20, 80}, {20 + 120 * std::cos(slope), 80 + 120 * std::sin(slope)}}), "Float"},
        {"band", lineThrough({{160, 80}, {220, 80}, {220, 140}}), "Bend"},
        {"steps",
         lineThrough({{20, 190}, {50, 190}, {50, 180}, {70, 180}, {70, 170}, {90, 170}, {90, 160}, {110, 160}}),
         "Steps"},
    };
    for (const Feature& f : features) {
        const labeling::LabelGeneratorPtr g = generators->getLabelGenerator(str(f.generator));
        ASSERT_FALSE(g.isNull()) << f.generator;
        g->createLabels(render::RenderContextPtr(), engine, {}, f.geometry, str(f.text), 0.0);
        EXPECT_TRUE(matcher->placeLabel(g)) << f.text;
    }
    matcher->paintLabels(render::RenderContextPtr(), engine);

    const ArgbImage actual = imageOf(*engine);
    PngFile::write(ImageComparison::outputPath("labeling", "scene"), actual);
    const velmo::test::SceneComparison result = ImageComparison::compareScene(actual, expected);
    EXPECT_GT(result.inkPixels, 0);
    EXPECT_LE(result.share, 0.005) << result.mismatched << " of " << result.inkPixels << " ink pixels differ";
    if (result.share > 0.005) {
        PngFile::write(ImageComparison::outputPath("labeling", "scene.expected"), expected);
        PngFile::write(ImageComparison::outputPath("labeling", "scene.diff"), result.diff);
    }
}
