// A whole frame of the converted extract, Vaduz 2 km across at 1200 x 900 pixels with the street
// theme, drawn through the Cairo engine of the examples (the street map's layers and labels and
// the engine's calls, text laid out by Pango), against Cairo alone replaying the same frame
// recorded once in device space: its paths, fills, strokes and shaped glyph runs, as a Cairo
// recording surface keeps them. The counter gives the pixels in which the two pictures differ.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "examples/render/CairoRenderEngine.h"
#include "examples/render/ThemedMap.h"

namespace {

using velmo::examples::CairoRenderEngine;
using velmo::examples::CairoRenderEnginePtr;
using velmo::examples::ThemedMap;

constexpr std::int32_t kWidth = 1200, kHeight = 900;
constexpr double kLongitude = 9.5190, kLatitude = 47.1425, kWidthMetres = 2000;

// The map with the frame's features loaded (a first frame drawn), the layers drawn straight into
// the engine rather than through the kept frame image.
ThemedMap* loadedMap() {
    static std::unique_ptr<ThemedMap> map;
    if (!map) {
        map = std::make_unique<ThemedMap>(VELMO_REAL_MAP, std::string(VELMO_SOURCE_DIR) + "/examples/themes/street.sdf");
        map->streetMap()->setFrameImageEnabled(false);
        map->setView(kLongitude, kLatitude, kWidthMetres, kWidth, kHeight);
        const CairoRenderEnginePtr warm(new CairoRenderEngine(kWidth, kHeight));
        map->paint(warm);
    }
    return map.get();
}

void BM_DrawMapEngine(benchmark::State& state) {
    try {
        ThemedMap* map = loadedMap();
        const CairoRenderEnginePtr engine(new CairoRenderEngine(kWidth, kHeight));
        for (auto _ : state) {
            map->paint(engine);
            cairo_surface_flush(engine->surface());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DrawMapEngine)->Unit(benchmark::kMillisecond);

void BM_DrawMapCairo(benchmark::State& state) {
    try {
        ThemedMap* map = loadedMap();
        cairo_rectangle_t extents{0, 0, kWidth, kHeight};
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        {
            const CairoRenderEnginePtr recorder(new CairoRenderEngine(recording, kWidth, kHeight));
            map->paint(recorder);
        }
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        for (auto _ : state) {
            cairo_t* cr = cairo_create(target);
            cairo_set_source_surface(cr, recording, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(target);
        }
        // The same picture: the replay against a frame of the engine.
        const CairoRenderEnginePtr engine(new CairoRenderEngine(kWidth, kHeight));
        map->paint(engine);
        cairo_surface_flush(engine->surface());
        const unsigned char* a = cairo_image_surface_get_data(target);
        const unsigned char* b = cairo_image_surface_get_data(engine->surface());
        const int stride = cairo_image_surface_get_stride(target);
        std::int64_t different = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* ra = reinterpret_cast<const std::uint32_t*>(a + static_cast<std::ptrdiff_t>(y) * stride);
            const auto* rb = reinterpret_cast<const std::uint32_t*>(b + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < kWidth; ++x) different += ra[x] != rb[x] ? 1 : 0;
        }
        state.counters["differentPixels"] = static_cast<double>(different);
        cairo_surface_destroy(target);
        cairo_surface_destroy(recording);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DrawMapCairo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Engine", "Cairo"); }
