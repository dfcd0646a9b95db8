// The bit reader over cached blocks against a byte-wise decoder over an in-memory copy of the same
// bytes, and block-cache hits against reads from a plain array.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "ByteWiseBits.h"
#include "RatioReporter.h"
#include "engine/base/BitReader.h"
#include "support/MapImageWriter.h"

namespace {

using com::kest::quor::base::BitReader;
using velmo_bench::byteWiseBits;
namespace ts = velmo::testsupport;

constexpr std::uint32_t kRangeBytes = 200 * 1024;
constexpr std::size_t kFields = 4096;

struct Fixture {
    ts::TempDir dir;
    std::vector<unsigned char> bytes;
    std::unique_ptr<BitReader> reader;
    std::vector<std::uint32_t> widths;
    std::vector<std::uint32_t> starts;  // bit positions of the fields
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> counts;

    Fixture() {
        std::mt19937 rng(5);
        bytes.resize(kRangeBytes);
        for (auto& b : bytes) b = static_cast<unsigned char>(rng());
        const std::string path = dir.file("bench.kvdf");
        ts::writeMapFile(path, bytes);
        reader = std::make_unique<BitReader>(path.c_str(), 0, bytes.size());
        reader->reopen();
        // Every block in the cache before timing.
        for (std::uint32_t b = 0; b < kRangeBytes / 1024; ++b) reader->source().getBytes(b * 1024, 1);
        std::uniform_int_distribution<std::uint32_t> width(0, 32);
        std::uniform_int_distribution<std::uint32_t> bit(0, (kRangeBytes - 8) * 8);
        std::uniform_int_distribution<std::uint32_t> count(1, 5);
        for (std::size_t i = 0; i < kFields; ++i) {
            widths.push_back(width(rng));
            starts.push_back(bit(rng));
            counts.push_back(count(rng));
            offsets.push_back(bit(rng) / 8);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadBits_Reader(benchmark::State& state) {
    Fixture& f = fixture();
    BitReader& reader = *f.reader;
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kFields; ++i) {
            reader.setPosition(f.starts[i]);
            sum += reader.readBits(f.widths[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFields));
}

void BM_ReadBits_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    const unsigned char* data = f.bytes.data();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kFields; ++i) sum += byteWiseBits(data, f.starts[i], f.widths[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFields));
}

void BM_GetBytes_Reader(benchmark::State& state) {
    Fixture& f = fixture();
    auto& source = f.reader->source();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kFields; ++i) {
            const unsigned char* p = source.getBytes(f.offsets[i], f.counts[i]);
            sum += p[0] + p[f.counts[i] - 1];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFields));
}

void BM_GetBytes_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    const unsigned char* data = f.bytes.data();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kFields; ++i) {
            const unsigned char* p = data + f.offsets[i];
            benchmark::DoNotOptimize(p);
            sum += p[0] + p[f.counts[i] - 1];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFields));
}

BENCHMARK(BM_ReadBits_Reader);
BENCHMARK(BM_ReadBits_Reference);
BENCHMARK(BM_GetBytes_Reader);
BENCHMARK(BM_GetBytes_Reference);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Reader", "_Reference"); }
