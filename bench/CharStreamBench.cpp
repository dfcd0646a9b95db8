// Character streams and the random access file against plain code over the same data, each
// reported as a ratio to its reference run ("Stream" measured, "Plain" reference): utfcpp for the
// conversions, std::getline for lines, fseeko and fread for the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <utf8.h>

#include "RatioReporter.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/io/RandomAccessFile.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;

namespace {

constexpr std::int32_t kChars = 8192;
constexpr std::int32_t kBlock = 4096;
constexpr std::int64_t kFileBytes = 64 << 20;
constexpr int kSeeks = 20000;

// About 2 MB of configuration-like UTF-8 lines, mostly ASCII with some two- and three-byte chars.
const std::string& text() {
    static const std::string t = [] {
        std::string s;
        for (int i = 0; s.size() < (2u << 20); ++i) {
            s += "style.line" + std::to_string(i) + " { width = 2.5; name = \"Stra\xC3\x9F" "e " + std::to_string(i % 97) +
                 "\"; price = \"5 \xE2\x82\xAC\"; }\n";
        }
        return s;
    }();
    return t;
}

lang::ByteArrayPtr textBytes() {
    const std::string& t = text();
    return lang::ByteArrayPtr(new lang::ByteArray(static_cast<std::int32_t>(t.size()), t.data()));
}

const std::u16string& units() {
    static const std::u16string u = [] {
        std::u16string out;
        utf8::utf8to16(text().begin(), text().end(), std::back_inserter(out));
        return out;
    }();
    return u;
}

void BM_StreamDecode(benchmark::State& state) {
    const lang::ByteArrayPtr bytes = textBytes();
    const lang::CharArrayPtr chars(new lang::CharArray(kChars));
    for (auto _ : state) {
        io::InputStreamReaderPtr r(new io::InputStreamReader(io::InputStreamPtr(new io::ByteArrayInputStream(bytes)),
                                                             lang::String::fromUTF8("UTF8")));
        std::int64_t total = 0;
        for (std::int32_t n = r->read(chars, 0, kChars); n != -1; n = r->read(chars, 0, kChars)) total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}

void BM_PlainDecode(benchmark::State& state) {
    const std::string& t = text();
    for (auto _ : state) {
        // The same blocks of 8192 bytes into a char buffer.
        std::int64_t total = 0;
        for (std::size_t from = 0, to = 0; from < t.size(); from = to) {
            // Blocks of up to 8192 bytes, cut before a character's first byte.
            to = std::min(t.size(), from + 8192);
            while (to < t.size() && (static_cast<unsigned char>(t[to]) & 0xC0) == 0x80) --to;
            std::u16string piece;
            utf8::utf8to16(t.begin() + static_cast<std::ptrdiff_t>(from), t.begin() + static_cast<std::ptrdiff_t>(to),
                           std::back_inserter(piece));
            total += static_cast<std::int64_t>(piece.size());
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}

void BM_StreamReadLine(benchmark::State& state) {
    const lang::ByteArrayPtr bytes = textBytes();
    for (auto _ : state) {
        io::BufferedReaderPtr r(new io::BufferedReader(io::ReaderPtr(new io::InputStreamReader(
            io::InputStreamPtr(new io::ByteArrayInputStream(bytes)), lang::String::fromUTF8("UTF8")))));
        std::int64_t lines = 0;
        for (lang::StringPtr line = r->readLine(); !line.isNull(); line = r->readLine()) ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

void BM_PlainReadLine(benchmark::State& state) {
    for (auto _ : state) {
        std::istringstream in(text());
        std::int64_t lines = 0;
        for (std::string line; std::getline(in, line);) {
            std::u16string wide;
            utf8::utf8to16(line.begin(), line.end(), std::back_inserter(wide));
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}

void BM_StreamEncode(benchmark::State& state) {
    const std::u16string& u = units();
    const lang::CharArrayPtr chars(new lang::CharArray(static_cast<std::int32_t>(u.size()), u.data()));
    for (auto _ : state) {
        io::ByteArrayOutputStreamPtr sink(new io::ByteArrayOutputStream());
        io::OutputStreamWriterPtr w(new io::OutputStreamWriter(io::OutputStreamPtr(sink), lang::String::fromUTF8("UTF8")));
        for (std::int32_t from = 0; from < chars->length; from += kChars) {
            w->write(chars, from, std::min(kChars, chars->length - from));
        }
        w->close();
        benchmark::DoNotOptimize(sink->size());
    }
}

void BM_PlainEncode(benchmark::State& state) {
    const std::u16string& u = units();
    for (auto _ : state) {
        std::string out;
        for (std::size_t from = 0; from < u.size(); from += kChars) {
            const std::size_t to = std::min(u.size(), from + kChars);
            utf8::utf16to8(u.begin() + static_cast<std::ptrdiff_t>(from), u.begin() + static_cast<std::ptrdiff_t>(to),
                           std::back_inserter(out));
        }
        benchmark::DoNotOptimize(out.data());
    }
}

const std::string& mapFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/velmo-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        std::string p = std::string(dir != nullptr ? dir : "/tmp") + "/map.bin";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::vector<unsigned char> block(1 << 20, 0x5A);
        for (std::int64_t n = 0; f != nullptr && n < kFileBytes; n += static_cast<std::int64_t>(block.size())) {
            std::fwrite(block.data(), 1, block.size(), f);
        }
        if (f != nullptr) std::fclose(f);
        return p;
    }();
    return path;
}

std::vector<std::int64_t> seekTargets() {
    std::mt19937_64 random(7);
    std::vector<std::int64_t> targets(kSeeks);
    for (std::int64_t& t : targets) t = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(kFileBytes - kBlock));
    return targets;
}

// The map-file reader's road: seek, then one block read.
void BM_StreamRandomRead(benchmark::State& state) {
    const std::vector<std::int64_t> targets = seekTargets();
    const lang::ByteArrayPtr block(new lang::ByteArray(kBlock));
    io::RandomAccessFilePtr f(new io::RandomAccessFile(io::FilePtr(new io::File(lang::String::fromUTF8(mapFile().c_str()))),
                                                       lang::String::fromUTF8("r")));
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::int64_t t : targets) {
            f->seek(t);
            total += f->read(block, 0, kBlock);
        }
        benchmark::DoNotOptimize(total + f->getFilePointer());
    }
    f->close();
}

void BM_PlainRandomRead(benchmark::State& state) {
    const std::vector<std::int64_t> targets = seekTargets();
    std::vector<unsigned char> block(kBlock);
    std::FILE* f = std::fopen(mapFile().c_str(), "rb");
    if (f == nullptr) {
        state.SkipWithError("cannot open the map file");
        return;
    }
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::int64_t t : targets) {
            ::fseeko(f, static_cast<off_t>(t), SEEK_SET);
            total += static_cast<std::int64_t>(std::fread(block.data(), 1, kBlock, f));
        }
        benchmark::DoNotOptimize(total + ::ftello(f));
    }
    std::fclose(f);
}

BENCHMARK(BM_StreamDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamReadLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamRandomRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRandomRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Stream", "Plain");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string& path = mapFile();
    std::remove(path.c_str());
    rmdir(path.substr(0, path.rfind('/')).c_str());
    return 0;
}
