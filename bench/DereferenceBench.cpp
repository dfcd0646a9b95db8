// Member access through counted references, which test for null, against raw pointers to the
// same objects: a field read and a method call over 1024 objects per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace {

using tolv::base::java::lang::Extends;
using tolv::base::java::lang::Object;
using tolv::base::java::lang::ObjectPtr;

TOLV_DECLARE_PTR(Cell, ObjectPtr);
class Cell : public Extends<Cell, Object> {
    TOLV_CLASS(Cell, "velmo.bench.Cell", None)
public:
    explicit Cell(std::int32_t v) : value(v) {}
    virtual std::int32_t read() { return value; }
    std::int32_t value;
};

constexpr int kCells = 1024;

struct Fixture {
    std::vector<CellPtr> references;
    std::vector<Cell*> pointers;
    Fixture() {
        for (int i = 0; i < kCells; ++i) {
            references.push_back(CellPtr(new Cell(i)));
            pointers.push_back(references.back().get());
        }
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

template <class Holder>
void sumFields(benchmark::State& state, const std::vector<Holder>& cells) {
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (const Holder& c : cells) sum += c->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

template <class Holder>
void sumCalls(benchmark::State& state, const std::vector<Holder>& cells) {
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (const Holder& c : cells) sum += c->read();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_ReferenceFieldRead(benchmark::State& state) { sumFields(state, fixture().references); }
void BM_RawPointerFieldRead(benchmark::State& state) { sumFields(state, fixture().pointers); }
void BM_ReferenceMethodCall(benchmark::State& state) { sumCalls(state, fixture().references); }
void BM_RawPointerMethodCall(benchmark::State& state) { sumCalls(state, fixture().pointers); }

BENCHMARK(BM_ReferenceFieldRead);
BENCHMARK(BM_RawPointerFieldRead);
BENCHMARK(BM_ReferenceMethodCall);
BENCHMARK(BM_RawPointerMethodCall);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Reference", "RawPointer"); }
