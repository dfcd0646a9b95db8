// The terrain layer's raster (paintRaster) of an 800 x 480 view at bufferScale 1 and 2 over the
// fake elevation database, against a plain loop over the same height and slope codes, prepared
// once into arrays, that makes the same two table lookups and the shading per pixel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "RatioReporter.h"
#include "support/FakeElevationDatabase.h"
#include "support/FixedScaleTransformation.h"
#include "support/SdfValues.h"
#include "toolkit/layout/street/terrain/StreetMapLayerTerrain.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::layout::street::terrain::StreetMapLayerTerrain;
using com::kest::map::tarnel::layout::street::terrain::StreetMapLayerTerrainPtr;
using velmo::test::FixedScaleTransformation;

constexpr double kWidth = 800;
constexpr double kHeight = 480;

struct Scene {
    explicit Scene(double bufferScale)
        : db(new velmo::test::FakeElevationDatabase()),
          engine(new com::kest::map::tarnel::render::debug::RenderEngineEmpty()),
          view(new FixedScaleTransformation(FixedScaleTransformation::Scale{})),
          layer(new StreetMapLayerTerrain()) {
        view->setOutput(0, 0, kWidth, kHeight);
        // Map x from 0 to 800: every pixel has data.
        view->setView(kWidth / 2, 0, kWidth);
        engine->setBounds(0, 0, kWidth, kHeight);
        layer->init(velmo::test::parsedText("colorFunction = \"0 0 90 0, 2000000 150 200 60, 4000000 255 255 255\" "
                                            "contourDistance = \"500000\" bufferScale = \"" +
                                            std::to_string(bufferScale) + "\""),
                    com::kest::map::tarnel::util::locator::StreamLocatorPtr());
        layer->setElevationDatabase(db);
        layer->buildColorTable();
        layer->buildShadingTable();
    }
    ~Scene() { layer->removeAllMapLayerChangedListeners(); }

    const velmo::test::FakeElevationDatabasePtr db;
    const com::kest::map::tarnel::render::RenderEnginePtr engine;
    const velmo::test::FixedScaleTransformationPtr view;
    const StreetMapLayerTerrainPtr layer;
};

void BM_TerrainRaster(benchmark::State& state) {
    Scene scene(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        scene.layer->paintRaster({}, scene.engine, scene.view);
        benchmark::DoNotOptimize(scene.layer->raster->pixels->data[0]);
    }
}

// The same pixels from codes read once: colour lookup, shading lookup and the shading product.
void BM_PlainRaster(benchmark::State& state) {
    Scene scene(static_cast<double>(state.range(0)));
    scene.layer->paintRaster({}, scene.engine, scene.view);
    const std::int32_t w = scene.layer->raster->width;
    const std::int32_t h = scene.layer->raster->height;
    std::vector<std::int16_t> heights(static_cast<std::size_t>(w) * h);
    std::vector<std::int16_t> slopes(heights.size());
    const double s = static_cast<double>(state.range(0));
    for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
            const double x = j * s;
            const double y = -(i * s - kHeight / 2);
            heights[static_cast<std::size_t>(i) * w + j] = static_cast<std::int16_t>(static_cast<std::int32_t>(x + 2 * y));
            slopes[static_cast<std::size_t>(i) * w + j] = static_cast<std::int16_t>(
                static_cast<std::uint16_t>((static_cast<std::uint8_t>(static_cast<std::int8_t>(x)) << 8) |
                                           static_cast<std::uint8_t>(static_cast<std::int8_t>(y))));
        }
    }
    const std::int32_t* colors = scene.layer->colorTable->data;
    const std::int32_t* shades = scene.layer->shadingTable->data;
    std::vector<std::int32_t> out(heights.size());
    for (auto _ : state) {
        for (std::size_t p = 0; p < heights.size(); ++p) {
            const auto c = static_cast<std::uint32_t>(colors[heights[p] + 32768]);
            const auto k = static_cast<std::uint32_t>(shades[slopes[p] + 32768]);
            if (heights[p] == -32768) {
                out[p] = static_cast<std::int32_t>(c);
                continue;
            }
            out[p] = static_cast<std::int32_t>(0xFF000000u | ((((c >> 16) & 0xFFu) * k / 256u) << 16) |
                                               ((((c >> 8) & 0xFFu) * k / 256u) << 8) | ((c & 0xFFu) * k / 256u));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_TerrainRaster)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRaster)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Terrain", "Plain"); }
