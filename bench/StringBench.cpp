// Runtime texts against the plain utfcpp work they wrap: making a String from a 20-byte ASCII
// literal, then its hash, then its UTF-8 copy. Each runtime run is reported as the ratio of its
// time to the matching utfcpp run.
#include <benchmark/benchmark.h>
#include <utf8.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "RatioReporter.h"
#include "tolv/base/java/lang/String.h"

namespace {

using tolv::base::java::lang::String;
using tolv::base::java::lang::StringPtr;

const char* const kLiteral = "tolv.base.java.lang.";  // 20 bytes

std::u16string utfcppDecode(const char* s) {
    const std::size_t n = std::strlen(s);
    std::u16string text;
    text.reserve(n);
    utf8::utf8to16(s, s + n, std::back_inserter(text));
    return text;
}

void BM_RuntimeDecode(benchmark::State& state) {
    for (auto _ : state) {
        StringPtr s = String::fromUTF8(kLiteral);
        benchmark::DoNotOptimize(s.get());
    }
}

void BM_UtfcppDecode(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string text = utfcppDecode(kLiteral);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_RuntimeDecodeHash(benchmark::State& state) {
    for (auto _ : state) {
        StringPtr s = String::fromUTF8(kLiteral);
        benchmark::DoNotOptimize(s->hashCode());
    }
}

void BM_UtfcppDecodeHash(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string text = utfcppDecode(kLiteral);
        std::uint32_t h = 0;
        for (char16_t u : text) h = 31u * h + u;
        benchmark::DoNotOptimize(h);
    }
}

void BM_RuntimeDecodeUtf8(benchmark::State& state) {
    for (auto _ : state) {
        StringPtr s = String::fromUTF8(kLiteral);
        benchmark::DoNotOptimize(s->toUTF8());
    }
}

void BM_UtfcppDecodeUtf8(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string text = utfcppDecode(kLiteral);
        std::string bytes;
        bytes.reserve(3 * text.size());
        utf8::utf16to8(text.begin(), text.end(), std::back_inserter(bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(BM_RuntimeDecode);
BENCHMARK(BM_UtfcppDecode);
BENCHMARK(BM_RuntimeDecodeHash);
BENCHMARK(BM_UtfcppDecodeHash);
BENCHMARK(BM_RuntimeDecodeUtf8);
BENCHMARK(BM_UtfcppDecodeUtf8);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Runtime", "Utfcpp"); }
