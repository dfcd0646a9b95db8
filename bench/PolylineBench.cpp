// The polyline shifter (join modes 0 and 1) and splitter over 1,000 seeded polylines of 100
// points against GeometryUtils::polylineLength over the same points, one pass over the same data.
// shiftGeometry works in place, so each of its runs first copies the line into a work geometry;
// the reference runs do not copy, so the copy counts against the shifter. ShiftRange measures
// shift alone, into a separate buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "RatioReporter.h"
#include "support/GeometrySamples.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/alg/PolylineShifter.h"
#include "toolkit/geo/alg/PolylineSplitter.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::GeometryUtils;
using com::kest::map::tarnel::geo::alg::PolylineShifter;
using com::kest::map::tarnel::geo::alg::PolylineShifterPtr;
using com::kest::map::tarnel::geo::alg::PolylineSplitter;
namespace vg = velmo::test::geo;

// Segments of about 7 units on average in a 10 x 10 field grown by half on every side.
const std::vector<DoubleGeometryPtr>& polylines() {
    static const std::vector<DoubleGeometryPtr> lines = [] {
        vg::SampleRandom random(0x9220);
        const vg::SampleBox box{0, 0, 10, 10};
        std::vector<DoubleGeometryPtr> made;
        for (std::int32_t k = 0; k < 1000; ++k) {
            const DoubleGeometryPtr g(new DoubleGeometry());
            vg::appendPart(g, DoubleGeometry::KIND_LINE, vg::polyline(random, box, 100));
            made.push_back(g);
        }
        return made;
    }();
    return lines;
}

void lengths(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (const DoubleGeometryPtr& line : polylines()) sum += GeometryUtils::polylineLength(line, 0, line->size);
        benchmark::DoNotOptimize(sum);
    }
}

void shifting(benchmark::State& state, std::int32_t mode) {
    const PolylineShifterPtr shifter(new PolylineShifter(0.5));
    shifter->joinMode = mode;
    const DoubleGeometryPtr work(new DoubleGeometry());
    work->ensureCapacity(1000);
    for (auto _ : state) {
        for (const DoubleGeometryPtr& line : polylines()) {
            work->set(line);
            shifter->shiftGeometry(work);
            benchmark::DoNotOptimize(work->size);
        }
    }
}

// shift alone, from each line into a separate buffer: no copy, no removal.
void shiftingRanges(benchmark::State& state, std::int32_t mode) {
    const PolylineShifterPtr shifter(new PolylineShifter(0.5));
    shifter->joinMode = mode;
    const DoublePointBufferPtr target(new DoublePointBuffer());
    target->ensureCapacity(1000);
    for (auto _ : state) {
        for (const DoubleGeometryPtr& line : polylines()) {
            target->clear();
            shifter->shift(line, 0, line->size, target);
            benchmark::DoNotOptimize(target->size);
        }
    }
}

void BM_AlgShiftMode0(benchmark::State& state) { shifting(state, PolylineShifter::JOIN_POINTS); }
void BM_ReferenceShiftMode0(benchmark::State& state) { lengths(state); }
void BM_AlgShiftMode1(benchmark::State& state) { shifting(state, PolylineShifter::JOIN_ARC); }
void BM_ReferenceShiftMode1(benchmark::State& state) { lengths(state); }
void BM_AlgShiftRangeMode0(benchmark::State& state) { shiftingRanges(state, PolylineShifter::JOIN_POINTS); }
void BM_ReferenceShiftRangeMode0(benchmark::State& state) { lengths(state); }

// A dash of 3 and a gap of 2: a cut every 2.5 units, about three per segment.
void BM_AlgSplit(benchmark::State& state) {
    const lang::DoubleArrayPtr pattern(new lang::DoubleArray(2));
    pattern->data[0] = 3;
    pattern->data[1] = 2;
    const lang::BooleanArrayPtr on(new lang::BooleanArray(2));
    on->data[0] = true;
    on->data[1] = false;
    const DoubleGeometryPtr target(new DoubleGeometry());
    target->ensureCapacity(10000);
    for (auto _ : state) {
        for (const DoubleGeometryPtr& line : polylines()) {
            PolylineSplitter::splitGeometry(line, target, 0, false, pattern, on, false);
            benchmark::DoNotOptimize(target->size);
        }
    }
}
void BM_ReferenceSplit(benchmark::State& state) { lengths(state); }

BENCHMARK(BM_AlgShiftMode0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceShiftMode0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgShiftMode1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceShiftMode1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgShiftRangeMode0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceShiftRangeMode0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSplit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Alg", "Reference"); }
