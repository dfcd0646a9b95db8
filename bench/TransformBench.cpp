// The view transformations against plain loops doing the same arithmetic: the linear matrix over
// two vectors, the Mercator log-tan formula, transform of the bare points for the cost of
// generalising and clipping shapes, and the engine's point calls made directly for the native
// view's conversions. The point arrays are 2.5 * 10^5 points, so that the process pool holds two of
// them under random interleaving too; a benchmark whose arrays do not fit skips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <new>
#include <random>
#include <vector>

#include "PoolSkip.h"
#include "RatioReporter.h"
#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"

namespace {

namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::MercatorTransformation;
using com::kest::map::tarnel::layout::street::transform::MercatorTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformation;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformationPtr;

constexpr std::int32_t kPoints = 250000;
constexpr double kPi = 3.141592653589793;

// Points scattered around (10, 50), within a degree, made afresh for every pass: the process
// pool has room for one benchmark's two arrays of points at a time, not for a kept copy.
double pointX(std::int32_t i) { return 9 + static_cast<double>((static_cast<std::int64_t>(i) * 7919) % 20000) / 10000; }
double pointY(std::int32_t i) { return 49 + static_cast<double>((static_cast<std::int64_t>(i) * 104729) % 20011) / 10005.5; }

void fill(double* xs, double* ys) {
    for (std::int32_t i = 0; i < kPoints; ++i) {
        xs[i] = pointX(i);
        ys[i] = pointY(i);
    }
}

void fill(const geo::DoublePointBufferPtr& b) {
    b->setCapacity(kPoints);
    b->size = kPoints;
    fill(b->x->data, b->y->data);
}

// A 1000 x 800 output showing four degrees around (10, 50), turned a little.
template <class View>
typename View::Ptr prepared() {
    const typename View::Ptr t(new View());
    t->setOutput(0, 0, 1000, 800);
    t->setView(10, 50, 4);
    t->setRotation(0.1);
    return t;
}

// The view's own buffer transform over the points, refilled outside the timing.
void viewBuffer(benchmark::State& state, const DrawPointTransformationPtr& t) {
    const geo::DoublePointBufferPtr b(new geo::DoublePointBuffer());
    for (auto _ : state) {
        state.PauseTiming();
        fill(b);
        state.ResumeTiming();
        t->transform(b);
        benchmark::DoNotOptimize(b->x->data[kPoints - 1]);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The toolkit reports a full pool as OutOfMemoryError.
template <class Body>
void skipWhenFull(benchmark::State& state, Body body) {
    velmo_bench::skipWhenPoolFull(state, [&] {
        try {
            body();
        } catch (const tolv::base::java::lang::OutOfMemoryErrorPtr&) {
            throw std::bad_alloc();
        }
    });
}

void BM_View_LinearBuffer(benchmark::State& state) {
    skipWhenFull(state, [&] { viewBuffer(state, prepared<LinearPointTransformation>()); });
}
BENCHMARK(BM_View_LinearBuffer)->Unit(benchmark::kMillisecond);

void referenceLinearBuffer(benchmark::State& state) {
    const LinearPointTransformationPtr t = prepared<LinearPointTransformation>();
    const geo::AffineMatrix& m = *t->matrix;
    std::vector<double> xs(kPoints), ys(kPoints);
    for (auto _ : state) {
        state.PauseTiming();
        fill(xs.data(), ys.data());
        state.ResumeTiming();
        const double a0 = m.m0, a1 = m.m1, a2 = m.m2, a3 = m.m3, a4 = m.m4, a5 = m.m5;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double px = xs[i];
            const double py = ys[i];
            xs[i] = a0 * px + a1 * py + a2;
            ys[i] = a3 * px + a4 * py + a5;
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_Reference_LinearBuffer(benchmark::State& state) {
    skipWhenFull(state, [&] { referenceLinearBuffer(state); });
}
BENCHMARK(BM_Reference_LinearBuffer)->Unit(benchmark::kMillisecond);

void BM_View_MercatorBuffer(benchmark::State& state) {
    skipWhenFull(state, [&] { viewBuffer(state, prepared<MercatorTransformation>()); });
}
BENCHMARK(BM_View_MercatorBuffer)->Unit(benchmark::kMillisecond);

void referenceMercatorBuffer(benchmark::State& state) {
    const MercatorTransformationPtr t = prepared<MercatorTransformation>();
    const double originX = t->originX, originY = t->originY, scale = t->scale;
    const double cx = t->screenCenterPoint->x, cy = t->screenCenterPoint->y;
    std::vector<double> xs(kPoints), ys(kPoints);
    for (auto _ : state) {
        state.PauseTiming();
        fill(xs.data(), ys.data());
        state.ResumeTiming();
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double x1 = xs[i] * (kPi / 180) - originX;
            const double y1 = std::log(std::tan(ys[i] * (kPi / 180) * 0.5 + kPi * 0.25)) - originY;
            xs[i] = x1 * scale + cx;
            ys[i] = cy - y1 * scale;
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_Reference_MercatorBuffer(benchmark::State& state) {
    skipWhenFull(state, [&] { referenceMercatorBuffer(state); });
}
BENCHMARK(BM_Reference_MercatorBuffer)->Unit(benchmark::kMillisecond);

// 10^4 polylines of 50 points a metre-scale zigzag apart; every other one runs from inside the
// output to far outside it.
constexpr std::int32_t kLines = 10000;
constexpr std::int32_t kLinePoints = 50;

// Made by each benchmark and dropped after it, so that the pool has room for the point buffers
// of the others.
std::vector<geo::shape::DoubleGeometryShapePtr> polylines() {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> start(-1.5, 1.5);
    std::vector<geo::shape::DoubleGeometryShapePtr> v;
    for (std::int32_t l = 0; l < kLines; ++l) {
        const geo::shape::DoubleGeometryShapePtr g(new geo::shape::DoubleGeometryShape());
        const double x0 = 10 + start(rng), y0 = 50 + start(rng);
        // Crossing lines walk 6 degrees east, the others 0.2.
        const double step = (l % 2 == 0 ? 6.0 : 0.2) / kLinePoints;
        g->startLine(x0, y0);
        for (std::int32_t i = 1; i < kLinePoints; ++i) g->lineTo(x0 + step * i, y0 + (i % 2 == 0 ? 0.001 : -0.001));
        v.push_back(g);
    }
    return v;
}

// Every polyline through draw(view, line, target) on a clipping view with 1-pixel generalisation.
template <class Draw>
void shapes(benchmark::State& state, Draw draw) {
    const LinearPointTransformationPtr t = prepared<LinearPointTransformation>();
    t->setClippingEngine(new geo::alg::BBClippingEngine());
    t->setMargin(10);
    t->setGeneralization(1.0);
    const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
    const std::vector<geo::shape::DoubleGeometryShapePtr> lines = polylines();
    for (auto _ : state) {
        std::int64_t out = 0;
        for (const geo::shape::DoubleGeometryShapePtr& g : lines) {
            draw(t, g, target);
            out += target->size;
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kLines * kLinePoints);
}

void BM_View_Shapes(benchmark::State& state) {
    skipWhenFull(state, [&] { shapes(state, [](const LinearPointTransformationPtr& t, const geo::shape::DoubleGeometryShapePtr& g,
                     const geo::DoubleGeometryPtr& target) { t->transformShape(geo::shape::ShapePtr(g.get()), target); }); });
}
BENCHMARK(BM_View_Shapes)->Unit(benchmark::kMillisecond);

// The same points transformed alone.
void BM_Reference_Shapes(benchmark::State& state) {
    skipWhenFull(state, [&] { shapes(state, [](const LinearPointTransformationPtr& t, const geo::shape::DoubleGeometryShapePtr& g,
                     const geo::DoubleGeometryPtr& target) {
        t->transform(geo::DoublePointBufferPtr(g.get()), geo::DoublePointBufferPtr(target.get()));
    }); });
}
BENCHMARK(BM_Reference_Shapes)->Unit(benchmark::kMillisecond);

// Gauss-Krueger zone 3 around (3500000, 5500000), 10^4 points.
constexpr std::int32_t kNativePoints = 10000;

std::vector<double> nativeCoordinates(bool east) {
    std::mt19937 rng(east ? 5 : 6);
    std::uniform_real_distribution<double> d(-50000, 50000);
    std::vector<double> v(kNativePoints);
    for (double& c : v) c = (east ? 3500000 : 5500000) + d(rng);
    return v;
}

void BM_View_NativeToGeographic(benchmark::State& state) {
    const Proj4NativeTransformationPtr t(new Proj4NativeTransformation());
    t->setProjection(geo::ProjectionProj4::gaussKrueger3());
    const std::vector<double> xs = nativeCoordinates(true), ys = nativeCoordinates(false);
    const geo::DoublePointPtr p(new geo::DoublePoint());
    for (auto _ : state) {
        double sum = 0;
        for (std::int32_t i = 0; i < kNativePoints; ++i) {
            p->x = xs[i];
            p->y = ys[i];
            t->toGeographic(p);
            sum += p->x + p->y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kNativePoints);
}
BENCHMARK(BM_View_NativeToGeographic)->Unit(benchmark::kMillisecond);

void BM_Reference_NativeToGeographic(benchmark::State& state) {
    namespace capi = com::kest::quor::capi;
    const char* const definition = geo::ProjectionProj4::gaussKrueger3()->getDefinition()->toUTF8();
    QUOR_Point* point = QUOR_pointNew();
    const std::vector<double> xs = nativeCoordinates(true), ys = nativeCoordinates(false);
    for (auto _ : state) {
        double sum = 0;
        for (std::int32_t i = 0; i < kNativePoints; ++i) {
            const capi::ApiLock lock(capi::apiMutex());
            QUOR_pointSetInputProjection(definition);
            QUOR_pointSetOutputProjection(nullptr);
            QUOR_pointSetCoordinates(point, xs[i], ys[i], 0.0);
            sum += QUOR_pointX(point) + QUOR_pointY(point);
        }
        benchmark::DoNotOptimize(sum);
    }
    QUOR_pointFree(point);
    state.SetItemsProcessed(state.iterations() * kNativePoints);
}
BENCHMARK(BM_Reference_NativeToGeographic)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_View_", "_Reference_"); }
