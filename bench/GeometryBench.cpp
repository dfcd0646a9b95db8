// The geometry values' hot paths against plain loops over the standard library: the matrix
// transforms of a million-point buffer against the same coefficients applied to two vectors,
// and the bounding region's add with its merge pass against pushing the boxes onto a vector
// with one running union.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "RatioReporter.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/PerspectiveMatrix.h"

namespace {

using com::kest::map::tarnel::geo::AffineMatrix;
using com::kest::map::tarnel::geo::AffineMatrixPtr;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::PerspectiveMatrix;
using com::kest::map::tarnel::geo::PerspectiveMatrixPtr;

constexpr std::int32_t kPoints = 1000000;

// A slight turn keeps the coordinates bounded however often it is applied.
AffineMatrixPtr turn() {
    const AffineMatrixPtr m(new AffineMatrix());
    m->rotate(0.001, 5, 5);
    return m;
}

// The same points as the buffer's, in two vectors.
void plainPoints(std::vector<double>& xs, std::vector<double>& ys) {
    for (std::int32_t i = 0; i < kPoints; ++i) {
        xs.push_back(i % 1000);
        ys.push_back(i / 1000);
    }
}

DoublePointBufferPtr points() {
    const DoublePointBufferPtr b(new DoublePointBuffer(kPoints));
    for (std::int32_t i = 0; i < kPoints; ++i) {
        b->x->data[i] = i % 1000;
        b->y->data[i] = i / 1000;
    }
    return b;
}

void BM_GeoAffineTransform(benchmark::State& state) {
    const AffineMatrixPtr m = turn();
    const DoublePointBufferPtr b = points();
    for (auto _ : state) {
        m->transform(b);
        benchmark::DoNotOptimize(b->x->data[kPoints - 1]);
    }
}

void BM_ReferenceAffineTransform(benchmark::State& state) {
    const AffineMatrixPtr m = turn();
    const double a0 = m->m0, a1 = m->m1, a2 = m->m2, a3 = m->m3, a4 = m->m4, a5 = m->m5;
    std::vector<double> xs, ys;
    plainPoints(xs, ys);
    for (auto _ : state) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double px = xs[i], py = ys[i];
            xs[i] = a0 * px + a1 * py + a2;
            ys[i] = a3 * px + a4 * py + a5;
        }
        benchmark::DoNotOptimize(xs.back());
    }
}

PerspectiveMatrixPtr perspectiveTurn() {
    const PerspectiveMatrixPtr m(new PerspectiveMatrix());
    m->set(turn());
    return m;
}

void BM_GeoPerspectiveTransform(benchmark::State& state) {
    const PerspectiveMatrixPtr m = perspectiveTurn();
    const DoublePointBufferPtr b = points();
    for (auto _ : state) {
        m->transform(b);
        benchmark::DoNotOptimize(b->x->data[kPoints - 1]);
    }
}

void BM_ReferencePerspectiveTransform(benchmark::State& state) {
    const PerspectiveMatrixPtr m = perspectiveTurn();
    const double a0 = m->m0, a1 = m->m1, a2 = m->m2, a3 = m->m3, a4 = m->m4, a5 = m->m5, a6 = m->m6, a7 = m->m7,
                 a8 = m->m8;
    std::vector<double> xs, ys;
    plainPoints(xs, ys);
    for (auto _ : state) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double px = xs[i], py = ys[i];
            const double k = 1.0 / (a6 * px + a7 * py + a8);
            xs[i] = (a0 * px + a1 * py + a2) * k;
            ys[i] = (a3 * px + a4 * py + a5) * k;
        }
        benchmark::DoNotOptimize(xs.back());
    }
}

// Unit boxes side by side merge into one box; with gaps of one unit none merges, so each add
// tries every box before it.
double spacing(bool disjoint) { return disjoint ? 2.0 : 1.0; }

void regionAdds(benchmark::State& state, bool disjoint) {
    const std::int32_t n = static_cast<std::int32_t>(state.range(0));
    const BoundingRegionPtr region(new BoundingRegion());
    for (auto _ : state) {
        region->clear();
        for (std::int32_t i = 0; i < n; ++i) region->add(i * spacing(disjoint), 0, 1, 1);
        benchmark::DoNotOptimize(region->count);
    }
}

void vectorAdds(benchmark::State& state, bool disjoint) {
    const std::int32_t n = static_cast<std::int32_t>(state.range(0));
    std::vector<BoundingBox> boxes;
    boxes.reserve(static_cast<std::size_t>(n));
    const BoundingBoxPtr all(new BoundingBox());
    for (auto _ : state) {
        boxes.clear();
        all->clear();
        for (std::int32_t i = 0; i < n; ++i) {
            boxes.emplace_back(i * spacing(disjoint), 0, 1, 1);
            const BoundingBox& b = boxes.back();
            all->extend(b.x, b.y);
            all->extend(b.x + b.width, b.y + b.height);
        }
        benchmark::DoNotOptimize(all->width);
    }
}

void BM_GeoRegionAddRow(benchmark::State& state) { regionAdds(state, false); }
void BM_ReferenceRegionAddRow(benchmark::State& state) { vectorAdds(state, false); }
void BM_GeoRegionAddDisjoint(benchmark::State& state) { regionAdds(state, true); }
void BM_ReferenceRegionAddDisjoint(benchmark::State& state) { vectorAdds(state, true); }

BENCHMARK(BM_GeoAffineTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceAffineTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeoPerspectiveTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencePerspectiveTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeoRegionAddRow)->Arg(16)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceRegionAddRow)->Arg(16)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeoRegionAddDisjoint)->Arg(16)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceRegionAddDisjoint)->Arg(16)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Geo", "Reference"); }
