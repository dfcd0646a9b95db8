// The street map against the work it wraps, in the same process:
// - an unchanged paint through the kept frame image (the image drawn once, two overlay layers
//   that draw nothing: the tile layer stand-in) on the raster engine against a plain renderImage of the same image on the
//   same engine;
// - the feature layer's prepare over 10,000 features with a density limit (fetch, the count
//   against the limit, the levels) against FeatureDatabase::collectFeatures with the same
//   selectors alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "RatioReporter.h"
#include "support/FeatureBuilder.h"
#include "support/RasterRenderEngine.h"
#include "support/SdfValues.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace render = com::kest::map::tarnel::render;
namespace street = com::kest::map::tarnel::layout::street;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;

constexpr std::int32_t kWidth = 400;
constexpr std::int32_t kHeight = 300;

struct FrameSetup {
    FrameSetup() : db(new feature::FeatureDatabase()), map(new street::StreetMapRenderable()),
                   engine(new RasterRenderEngine(kWidth, kHeight)), context(new render::RenderContext()) {
        map->setFeatureDatabase(db);
        map->init(velmo::test::parsedText(R"(background = "240 240 240"
layers = { a = { type = "tiles" }
           b = { type = "tiles" } })"),
                  {});
        map->setFrameImageEnabled(true);
        map->setMapChanged(true);
        map->paint(context, engine);
        map->setMapChanged(false);
        engine->clearCalls();
    }
    ~FrameSetup() {
        map->dispose();
        db->dispose();
    }
    const feature::FeatureDatabasePtr db;
    const street::StreetMapRenderablePtr map;
    const RasterRenderEnginePtr engine;
    const render::RenderContextPtr context;
};

void BM_ToolkitKeptFramePaint(benchmark::State& state) {
    FrameSetup s;
    for (auto _ : state) {
        s.map->paint(s.context, s.engine);
        s.engine->clearCalls();
    }
}

void BM_ReferenceKeptFramePaint(benchmark::State& state) {
    FrameSetup s;
    const render::RenderImagePtr image{s.map->frameImage.objectPtr()};
    for (auto _ : state) {
        s.engine->renderImage(image, 0, 0);
        s.engine->clearCalls();
    }
}

struct FeatureSetup {
    FeatureSetup() : db(new feature::FeatureDatabase()), layer(new street::StreetMapLayerFeature()) {
        const feature::FeatureCollectionPtr c(new feature::FeatureCollection(lang::String::fromUTF8("c")));
        db->addCollection(c);
        for (std::int32_t i = 0; i < 10000; ++i) {
            const double x = (i % 100) * 2.0, y = (i / 100) * 2.0;
            c->add(velmo::test::FeatureBuilder::line({{x, y}, {x + 1.5, y + 1.5}}).id(i + 1).type("road").build());
        }
        // The limit stays above the count, so every frame walks all features.
        layer->init(velmo::test::parsedText(R"(featureDensity = "100000" features = { type = "road" })"), {});
        layer->setName(lang::String::fromUTF8("roads"));
        layer->setFeatureDatabase(db);
        const lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>
            t(new street::transform::LinearPointTransformation());
        t->autoAdjustByLatitude = false;
        t->setOutput(0, 0, kWidth, kHeight);
        t->setView(100, 100, 220);
        view = t;
    }
    ~FeatureSetup() { db->dispose(); }
    const feature::FeatureDatabasePtr db;
    const street::StreetMapLayerFeaturePtr layer;
    street::transform::DrawPointTransformationPtr view;
};

void BM_ToolkitFeatureLayerPrepare(benchmark::State& state) {
    FeatureSetup s;
    for (auto _ : state) {
        s.layer->prepare(render::RenderContextPtr(), render::RenderEnginePtr(), s.view);
        benchmark::DoNotOptimize(s.layer->hidden);
    }
    state.counters["features"] = static_cast<double>(s.layer->features->size);
}

void BM_ReferenceFeatureLayerPrepare(benchmark::State& state) {
    FeatureSetup s;
    const auto selectors = s.layer->getSelectors(s.view);
    const com::kest::map::tarnel::util::buffer::ObjectBufferPtr out(new com::kest::map::tarnel::util::buffer::ObjectBuffer());
    for (auto _ : state) {
        s.db->collectFeatures(selectors, out);
        benchmark::DoNotOptimize(out->size);
    }
    state.counters["features"] = static_cast<double>(out->size);
}

}  // namespace

BENCHMARK(BM_ToolkitKeptFramePaint);
BENCHMARK(BM_ReferenceKeptFramePaint);
BENCHMARK(BM_ToolkitFeatureLayerPrepare);
BENCHMARK(BM_ReferenceFeatureLayerPrepare);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Toolkit", "Reference"); }
