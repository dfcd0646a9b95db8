// Byte streams against the C library and std::vector over the same bytes, each reported as a ratio
// to its reference run ("Stream" measured, "Plain" reference).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/FileOutputStream.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;

namespace {

constexpr std::int32_t kBlock = 8192;
constexpr std::int64_t kFileBytes = 64 << 20;
constexpr std::int32_t kMemoryBytes = 4 << 20;

const std::string& scratchDirectory() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/velmo-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return dir;
}

std::string scratchFile() { return scratchDirectory() + "/blocks.bin"; }

void BM_StreamFileWrite(benchmark::State& state) {
    lang::ByteArrayPtr block(new lang::ByteArray(kBlock));
    const std::string path = scratchFile();
    for (auto _ : state) {
        io::FileOutputStreamPtr out(new io::FileOutputStream(io::FilePtr(new io::File(lang::String::fromUTF8(path.c_str())))));
        for (std::int64_t written = 0; written < kFileBytes; written += kBlock) out->write(block, 0, kBlock);
        out->close();
        state.PauseTiming();
        std::remove(path.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_PlainFileWrite(benchmark::State& state) {
    std::vector<unsigned char> block(kBlock);
    const std::string path = scratchFile();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) {
            state.SkipWithError("cannot open the scratch file");
            return;
        }
        for (std::int64_t written = 0; written < kFileBytes; written += kBlock) std::fwrite(block.data(), 1, kBlock, f);
        std::fclose(f);
        state.PauseTiming();
        std::remove(path.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_StreamMemoryBytes(benchmark::State& state) {
    for (auto _ : state) {
        io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
        for (std::int32_t i = 0; i < kMemoryBytes; ++i) out->write(i & 0x7F);
        benchmark::DoNotOptimize(out.get());
    }
}

void BM_PlainMemoryBytes(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        for (std::int32_t i = 0; i < kMemoryBytes; ++i) out.push_back(static_cast<std::uint8_t>(i & 0x7F));
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_StreamMemoryBlocks(benchmark::State& state) {
    lang::ByteArrayPtr block(new lang::ByteArray(kBlock));
    for (auto _ : state) {
        io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
        for (std::int32_t n = 0; n < kMemoryBytes; n += kBlock) out->write(block, 0, kBlock);
        benchmark::DoNotOptimize(out.get());
    }
}

void BM_PlainMemoryBlocks(benchmark::State& state) {
    std::vector<std::uint8_t> block(kBlock);
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        for (std::int32_t n = 0; n < kMemoryBytes; n += kBlock) out.insert(out.end(), block.begin(), block.end());
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_StreamFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_StreamMemoryBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainMemoryBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamMemoryBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainMemoryBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Stream", "Plain");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    rmdir(scratchDirectory().c_str());
    return 0;
}
