// The geometry algorithms against references in the same run: clipping a 10,000-vertex star ring
// and 10,000 polylines of 50 points against Boost.Geometry's intersection of the same polygon
// and linestrings with the box; the three generalisations of a million points against a loop
// copying the same points and kinds; and containment and distance queries on a 1,000-vertex
// ring with two holes against Boost's within and distance.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "RatioReporter.h"
#include "support/BoostGeometryBridge.h"
#include "support/GeometrySamples.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/alg/Generalizer.h"

namespace {

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::GeometryUtils;
using com::kest::map::tarnel::geo::alg::BBClippingEngine;
using com::kest::map::tarnel::geo::alg::BBClippingEnginePtr;
using com::kest::map::tarnel::geo::alg::Generalizer;
namespace vg = velmo::test::geo;

constexpr vg::SampleBox kBox{0, 0, 10, 10};

const vg::BoostBox& boostBox() {
    static const vg::BoostBox box(vg::BoostPoint(0, 0), vg::BoostPoint(10, 10));
    return box;
}

BBClippingEnginePtr engine() {
    const BBClippingEnginePtr e(new BBClippingEngine());
    e->setClip(kBox.x, kBox.y, kBox.width, kBox.height);
    return e;
}

// A star ring around (10, 5) with radii 4 to 8: about half of it lies in the box.
DoubleGeometryPtr starRing() {
    vg::SampleRandom random(0xB0B);
    const DoubleGeometryPtr g(new DoubleGeometry());
    vg::appendPart(g, DoubleGeometry::KIND_AREA, vg::starRing(random, kBox, 10, 5, 4, 8, 10000));
    return g;
}

void BM_AlgClipStarRing(benchmark::State& state) {
    const DoubleGeometryPtr src = starRing();
    const DoubleGeometryPtr dst(new DoubleGeometry());
    const BBClippingEnginePtr clipper = engine();
    for (auto _ : state) {
        clipper->clip(src, dst);
        benchmark::DoNotOptimize(dst->size);
    }
}

void BM_ReferenceClipStarRing(benchmark::State& state) {
    const vg::BoostPolygon polygon = vg::polygonOf(starRing(), 0);
    vg::BoostMultiPolygon out;
    for (auto _ : state) {
        out.clear();
        vg::bg::intersection(polygon, boostBox(), out);
        benchmark::DoNotOptimize(out.size());
    }
}

std::vector<DoubleGeometryPtr> polylines() {
    vg::SampleRandom random(0x11E5);
    std::vector<DoubleGeometryPtr> lines;
    for (std::int32_t k = 0; k < 10000; ++k) {
        const DoubleGeometryPtr g(new DoubleGeometry());
        vg::appendPart(g, DoubleGeometry::KIND_LINE, vg::polyline(random, kBox, 50));
        lines.push_back(g);
    }
    return lines;
}

void BM_AlgClipPolylines(benchmark::State& state) {
    const std::vector<DoubleGeometryPtr> lines = polylines();
    const DoubleGeometryPtr dst(new DoubleGeometry());
    const BBClippingEnginePtr clipper = engine();
    for (auto _ : state) {
        for (const DoubleGeometryPtr& line : lines) {
            clipper->clip(line, dst);
            benchmark::DoNotOptimize(dst->size);
        }
    }
}

void BM_ReferenceClipPolylines(benchmark::State& state) {
    std::vector<vg::BoostLinestring> lines;
    for (const DoubleGeometryPtr& g : polylines()) lines.push_back(vg::linestringOf(g, 0, g->size));
    vg::BoostMultiLinestring out;
    for (auto _ : state) {
        for (const vg::BoostLinestring& line : lines) {
            out.clear();
            vg::bg::intersection(line, boostBox(), out);
            benchmark::DoNotOptimize(out.size());
        }
    }
}

// A million points as twenty geometries of fifty lines of a thousand points each, walking in
// steps of up to 0.5 over a 100 x 100 field, generalised with tolerance 0.3. Twenty geometries,
// as the drawing code generalises feature by feature, and because the process allocator's pool
// holds no second copy of one geometry of a million points.
std::vector<DoubleGeometryPtr> millionPoints() {
    vg::SampleRandom random(0x6E11);
    std::vector<DoubleGeometryPtr> geometries;
    for (std::int32_t k = 0; k < 20; ++k) {
        const DoubleGeometryPtr g(new DoubleGeometry());
        g->ensureCapacity(50000);
        for (std::int32_t line = 0; line < 50; ++line) {
            double px = random.uniform(0, 100);
            double py = random.uniform(0, 100);
            g->startLine(px, py);
            for (std::int32_t i = 1; i < 1000; ++i) {
                px += random.uniform(-0.5, 0.5);
                py += random.uniform(-0.5, 0.5);
                g->lineTo(px, py);
            }
        }
        geometries.push_back(g);
    }
    return geometries;
}

constexpr double kTolerance = 0.3;

template <class Generalize>
void generalizing(benchmark::State& state, Generalize generalize) {
    const std::vector<DoubleGeometryPtr> sources = millionPoints();
    const DoubleGeometryPtr dst(new DoubleGeometry());
    for (auto _ : state) {
        for (const DoubleGeometryPtr& src : sources) {
            generalize(src, dst);
            benchmark::DoNotOptimize(dst->size);
        }
    }
}

void BM_AlgGeneralizePlain(benchmark::State& state) {
    generalizing(state, [](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
        Generalizer::generalize(src, dst, kTolerance);
    });
}

void BM_AlgGeneralizeBox(benchmark::State& state) {
    const BoundingBoxPtr box(new BoundingBox(20, 20, 50, 50));
    generalizing(state, [&box](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
        Generalizer::generalize(src, dst, kTolerance, box);
    });
}

void BM_AlgGeneralizeRegion(benchmark::State& state) {
    const BoundingRegionPtr region(new BoundingRegion());
    region->add(0, 0, 30, 30);
    region->add(50, 10, 20, 60);
    region->add(10, 70, 80, 20);
    generalizing(state, [&region](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
        Generalizer::generalize(src, dst, kTolerance, region);
    });
}

// The copy of the same points and kinds into the destination's arrays.
void copying(benchmark::State& state) {
    generalizing(state, [](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
        dst->ensureCapacity(src->size);
        const double* sx = src->x->data;
        const double* sy = src->y->data;
        const std::int8_t* sk = src->kinds->data;
        double* dx = dst->x->data;
        double* dy = dst->y->data;
        std::int8_t* dk = dst->kinds->data;
        for (std::int32_t i = 0; i < src->size; ++i) {
            dx[i] = sx[i];
            dy[i] = sy[i];
            dk[i] = sk[i];
        }
        dst->size = src->size;
        benchmark::DoNotOptimize(dx[src->size - 1]);
    });
}

void BM_ReferenceGeneralizePlain(benchmark::State& state) { copying(state); }
void BM_ReferenceGeneralizeBox(benchmark::State& state) { copying(state); }
void BM_ReferenceGeneralizeRegion(benchmark::State& state) { copying(state); }

// A 1,000-vertex star ring around (5, 5) with radii 4 to 5 and two star holes of 60 vertices.
DoubleGeometryPtr ringWithHoles() {
    vg::SampleRandom random(0x401E);
    const DoubleGeometryPtr g(new DoubleGeometry());
    vg::appendPart(g, DoubleGeometry::KIND_AREA, vg::starRing(random, kBox, 5, 5, 4, 5, 1000));
    vg::appendPart(g, DoubleGeometry::KIND_SUBAREA, vg::starRing(random, kBox, 3.5, 5, 0.5, 1, 60));
    vg::appendPart(g, DoubleGeometry::KIND_SUBAREA, vg::starRing(random, kBox, 6.5, 5, 0.5, 1, 60));
    return g;
}

std::vector<vg::BoostPoint> queries() {
    vg::SampleRandom random(0x9E55);
    std::vector<vg::BoostPoint> points;
    for (std::int32_t i = 0; i < 100000; ++i) points.emplace_back(random.uniform(-1, 11), random.uniform(-1, 11));
    return points;
}

void BM_AlgContains(benchmark::State& state) {
    const DoubleGeometryPtr g = ringWithHoles();
    const std::vector<vg::BoostPoint> points = queries();
    for (auto _ : state) {
        std::int32_t in = 0;
        for (const vg::BoostPoint& p : points) in += GeometryUtils::contains(g, p.x(), p.y()) ? 1 : 0;
        benchmark::DoNotOptimize(in);
    }
}

void BM_ReferenceContains(benchmark::State& state) {
    const vg::BoostPolygon polygon = vg::polygonOf(ringWithHoles(), 0);
    const std::vector<vg::BoostPoint> points = queries();
    for (auto _ : state) {
        std::int32_t in = 0;
        for (const vg::BoostPoint& p : points) in += vg::bg::within(p, polygon) ? 1 : 0;
        benchmark::DoNotOptimize(in);
    }
}

void BM_AlgDistance(benchmark::State& state) {
    const DoubleGeometryPtr g = ringWithHoles();
    const std::vector<vg::BoostPoint> points = queries();
    for (auto _ : state) {
        double sum = 0;
        for (const vg::BoostPoint& p : points) sum += GeometryUtils::distanceToGeometry(g, p.x(), p.y());
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ReferenceDistance(benchmark::State& state) {
    const vg::BoostPolygon polygon = vg::polygonOf(ringWithHoles(), 0);
    const std::vector<vg::BoostPoint> points = queries();
    for (auto _ : state) {
        double sum = 0;
        for (const vg::BoostPoint& p : points) sum += vg::bg::distance(p, polygon);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_AlgClipStarRing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceClipStarRing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlgClipPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceClipPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgGeneralizePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceGeneralizePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgGeneralizeBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceGeneralizeBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgGeneralizeRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceGeneralizeRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgDistance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDistance)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Alg", "Reference"); }
