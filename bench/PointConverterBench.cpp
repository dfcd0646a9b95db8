// PointConverter::toOutput from WGS84 to EPSG:25832 over distinct engine points (the one-point
// cache never hits), against proj_trans on the same operation with the same degrees.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/PointConverter.h"
#include "engine/access/ProjectionRegistry.h"
#include "engine/access/ProjectionTable.h"

namespace {

using com::kest::quor::access::EnginePoint;
using com::kest::quor::access::PointConverter;

constexpr std::size_t kPoints = 100000;
constexpr const char* kWgs84 = "+proj=longlat +ellps=WGS84 +no_defs +type=crs";

// Central Europe, where EPSG:25832 is meant for.
const std::vector<EnginePoint>& points() {
    static const std::vector<EnginePoint> p = [] {
        std::mt19937 rng(11);
        std::uniform_int_distribution<std::uint32_t> x(2190000000u, 2330000000u), y(3200000000u, 3450000000u);
        std::vector<EnginePoint> v(kPoints);
        for (EnginePoint& e : v) e = {{x(rng), y(rng)}, 0.0};
        return v;
    }();
    return p;
}

void BM_Converter_ToOutput(benchmark::State& state) {
    PointConverter converter;
    if (!converter.setOutputProjection("EPSG:25832")) state.SkipWithError("EPSG:25832 does not resolve");
    for (auto _ : state) {
        double sum = 0;
        for (const EnginePoint& p : points()) {
            converter.toOutput(p);
            sum += converter.x() + converter.y();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_Converter_ToOutput)->Unit(benchmark::kMillisecond);

void BM_Reference_ToOutput(benchmark::State& state) {
    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    const auto utm = com::kest::quor::access::findProjectionDefinition(
        std::string_view(com::kest::quor::access::projectionTableText, com::kest::quor::access::projectionTableSize),
        "EPSG:25832");
    const std::string target = std::string(utm.value_or("")) + " +type=crs";
    PJ* source = proj_create(ctx, kWgs84);
    PJ* destination = proj_create(ctx, target.c_str());
    PJ* raw = proj_create_crs_to_crs_from_pj(ctx, source, destination, nullptr, nullptr);
    PJ* operation = raw != nullptr ? proj_normalize_for_visualization(ctx, raw) : nullptr;
    if (operation == nullptr) state.SkipWithError("no operation");
    for (auto _ : state) {
        double sum = 0;
        for (const EnginePoint& p : points()) {
            const PJ_COORD in = proj_coord(p.position.x * 8.381903171539307e-08 - 180.0,
                                           p.position.y * 4.190951585769653e-08 - 90.0, p.z, HUGE_VAL);
            const PJ_COORD out = proj_trans(operation, PJ_FWD, in);
            sum += out.xyzt.x + out.xyzt.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
    proj_destroy(operation);
    proj_destroy(raw);
    proj_destroy(destination);
    proj_destroy(source);
    proj_context_destroy(ctx);
}
BENCHMARK(BM_Reference_ToOutput)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmo_bench::runWithRatios(argc, argv, "_Converter_", "_Reference_");
}
