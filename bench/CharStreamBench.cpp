// Character streams and the random access file against plain code over the same data, each
// reported as a ratio to its reference run ("Stream" measured, "Plain" reference):
// - readLine until null through BufferedReader over InputStreamReader("UTF8") over FileInputStream,
//   against std::getline into a std::string on a std::ifstream, over a 64 MiB UTF-8 file;
// - RandomAccessFile seek then read(b, 0, 4096) at 10^4 offsets of that file, against fseeko and
//   fread on a FILE*;
// - the decoding and encoding steps on their own (InputStreamReader over the file, read into a
//   char array; OutputStreamWriter into a byte array stream), against utfcpp, to show how much of
//   the readLine time is conversion.
// The file is written once per run into a temporary directory, which also leaves it in the page
// cache for both sides.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <utf8.h>

#include "RatioReporter.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/FileInputStream.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/io/RandomAccessFile.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;

namespace {

constexpr std::int64_t kFileBytes = std::int64_t{64} << 20;
constexpr std::int32_t kBlock = 4096;
constexpr int kSeeks = 10000;
constexpr std::int32_t kChars = 8192;

// The text file and what it holds, counted while it was written.
struct TextFile {
    std::string directory;
    std::string path;
    std::int64_t bytes = 0;
    std::int64_t lines = 0;
    std::int64_t lineBytes = 0;  // without the LFs
    std::int64_t lineUnits = 0;  // UTF-16 units, without the LFs
};

// Lines of 0 to 200 chars ended by LF; about one char in ten is outside ASCII, in equal parts
// of two, three and four bytes. Fixed seed, so every run reads the same text.
const TextFile& textFile() {
    static const TextFile file = [] {
        TextFile f;
        char pattern[] = "/tmp/velmo-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        f.directory = dir != nullptr ? dir : "/tmp";
        f.path = f.directory + "/lines.txt";
        std::FILE* out = std::fopen(f.path.c_str(), "wb");
        if (out == nullptr) return f;
        std::mt19937 random(20240611);
        std::uniform_int_distribution<int> length(0, 200), percent(0, 99), ascii(0x20, 0x7E), kind(0, 2);
        std::uniform_int_distribution<std::uint32_t> two(0x80, 0x7FF), three(0x800, 0xFFFF), four(0x10000, 0x10FFFF);
        std::string chunk;
        while (f.bytes < kFileBytes) {
            std::u32string line;
            for (int n = length(random); n > 0; --n) {
                if (percent(random) >= 10) {
                    line.push_back(static_cast<char32_t>(ascii(random)));
                    continue;
                }
                std::uint32_t c = 0;
                switch (kind(random)) {
                    case 0: c = two(random); break;
                    case 1:
                        do c = three(random);
                        while (c >= 0xD800 && c <= 0xDFFF);
                        break;
                    default: c = four(random); break;
                }
                line.push_back(static_cast<char32_t>(c));
            }
            const std::size_t before = chunk.size();
            utf8::utf32to8(line.begin(), line.end(), std::back_inserter(chunk));
            f.lineBytes += static_cast<std::int64_t>(chunk.size() - before);
            for (char32_t c : line) f.lineUnits += c > 0xFFFF ? 2 : 1;
            chunk.push_back('\n');
            f.bytes += static_cast<std::int64_t>(chunk.size() - before);
            ++f.lines;
            if (chunk.size() >= (1u << 20)) {
                std::fwrite(chunk.data(), 1, chunk.size(), out);
                chunk.clear();
            }
        }
        std::fwrite(chunk.data(), 1, chunk.size(), out);
        std::fclose(out);
        return f;
    }();
    return file;
}

lang::StringPtr jstring(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

void BM_StreamReadLine(benchmark::State& state) {
    const TextFile& f = textFile();
    for (auto _ : state) {
        const io::BufferedReaderPtr r(new io::BufferedReader(io::ReaderPtr(new io::InputStreamReader(
            io::InputStreamPtr(new io::FileInputStream(jstring(f.path))), jstring("UTF8")))));
        std::int64_t lines = 0, units = 0;
        for (lang::StringPtr line = r->readLine(); !line.isNull(); line = r->readLine()) {
            units += line->length();
            ++lines;
        }
        r->close();
        if (lines != f.lines || units != f.lineUnits) state.SkipWithError("the lines read are not the lines written");
        benchmark::DoNotOptimize(units);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

void BM_PlainReadLine(benchmark::State& state) {
    const TextFile& f = textFile();
    for (auto _ : state) {
        std::ifstream in(f.path, std::ios::binary);
        std::int64_t lines = 0, bytes = 0;
        for (std::string line; std::getline(in, line);) {
            bytes += static_cast<std::int64_t>(line.size());
            ++lines;
        }
        if (lines != f.lines || bytes != f.lineBytes) state.SkipWithError("the lines read are not the lines written");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// The conversion alone: the same file through InputStreamReader into a char array of 8192.
void BM_StreamDecode(benchmark::State& state) {
    const TextFile& f = textFile();
    const lang::CharArrayPtr chars(new lang::CharArray(kChars));
    for (auto _ : state) {
        const io::InputStreamReaderPtr r(
            new io::InputStreamReader(io::InputStreamPtr(new io::FileInputStream(jstring(f.path))), jstring("UTF8")));
        std::int64_t units = 0;
        for (std::int32_t n = r->read(chars, 0, kChars); n != -1; n = r->read(chars, 0, kChars)) units += n;
        r->close();
        if (units != f.lineUnits + f.lines) state.SkipWithError("the chars read are not the chars written");
        benchmark::DoNotOptimize(units);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// utfcpp over the same blocks of 8192 bytes read with fread, each cut before a character's first byte.
void BM_PlainDecode(benchmark::State& state) {
    const TextFile& f = textFile();
    std::vector<char> block(8192 + 4);
    std::u16string units;
    for (auto _ : state) {
        std::FILE* in = std::fopen(f.path.c_str(), "rb");
        std::int64_t total = 0;
        std::size_t kept = 0;
        for (std::size_t n; (n = std::fread(block.data() + kept, 1, 8192, in)) > 0 || kept > 0;) {
            std::size_t end = kept + n;
            std::size_t cut = end;
            if (n > 0) {
                while (cut > 0 && (static_cast<unsigned char>(block[cut - 1]) & 0xC0) == 0x80) --cut;
                if (cut > 0 && static_cast<unsigned char>(block[cut - 1]) >= 0xC0) --cut;
            }
            units.clear();
            utf8::unchecked::utf8to16(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut), std::back_inserter(units));
            total += static_cast<std::int64_t>(units.size());
            kept = end - cut;
            std::copy(block.begin() + static_cast<std::ptrdiff_t>(cut), block.begin() + static_cast<std::ptrdiff_t>(end), block.begin());
            if (n == 0) break;
        }
        std::fclose(in);
        if (total != f.lineUnits + f.lines) state.SkipWithError("the chars read are not the chars written");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// About 2 MB of text, mostly ASCII with some two- and three-byte chars: the process allocator
// refuses the block a text as large as the file would need.
const std::u16string& units() {
    static const std::u16string u = [] {
        std::string s;
        for (int i = 0; s.size() < (2u << 20); ++i) {
            s += "style.line" + std::to_string(i) + " { width = 2.5; name = \"Stra\xC3\x9F" "e " + std::to_string(i % 97) +
                 "\"; price = \"5 \xE2\x82\xAC\"; }\n";
        }
        std::u16string out;
        utf8::utf8to16(s.begin(), s.end(), std::back_inserter(out));
        return out;
    }();
    return u;
}

void BM_StreamEncode(benchmark::State& state) {
    const std::u16string& u = units();
    const lang::CharArrayPtr chars(new lang::CharArray(static_cast<std::int32_t>(u.size()), u.data()));
    for (auto _ : state) {
        const io::ByteArrayOutputStreamPtr sink(new io::ByteArrayOutputStream());
        const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(io::OutputStreamPtr(sink), jstring("UTF8")));
        for (std::int32_t from = 0; from < chars->length; from += kChars) {
            w->write(chars, from, std::min(kChars, chars->length - from));
        }
        w->close();
        benchmark::DoNotOptimize(sink->size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.size()));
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
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.size()));
}

// 10^4 offsets drawn once with a fixed seed, each with a whole block of the file after it.
const std::vector<std::int64_t>& seekTargets() {
    static const std::vector<std::int64_t> targets = [] {
        std::mt19937_64 random(7);
        std::uniform_int_distribution<std::int64_t> offset(0, textFile().bytes - kBlock);
        std::vector<std::int64_t> t(kSeeks);
        for (std::int64_t& at : t) at = offset(random);
        return t;
    }();
    return targets;
}

// The map-file reader's road: seek, then one block read.
void BM_StreamRandomRead(benchmark::State& state) {
    const std::vector<std::int64_t>& targets = seekTargets();
    const lang::ByteArrayPtr block(new lang::ByteArray(kBlock));
    const io::RandomAccessFilePtr f(
        new io::RandomAccessFile(io::FilePtr(new io::File(jstring(textFile().path))), jstring("r")));
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const std::int64_t at : targets) {
            f->seek(at);
            total += f->read(block, 0, kBlock);
        }
        if (total != std::int64_t{kSeeks} * kBlock) state.SkipWithError("short block read");
        benchmark::DoNotOptimize(total);
    }
    f->close();
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSeeks} * kBlock);
}

void BM_PlainRandomRead(benchmark::State& state) {
    const std::vector<std::int64_t>& targets = seekTargets();
    std::vector<unsigned char> block(kBlock);
    std::FILE* f = std::fopen(textFile().path.c_str(), "rb");
    if (f == nullptr) {
        state.SkipWithError("cannot open the file");
        return;
    }
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const std::int64_t at : targets) {
            ::fseeko(f, static_cast<off_t>(at), SEEK_SET);
            total += static_cast<std::int64_t>(std::fread(block.data(), 1, kBlock, f));
        }
        if (total != std::int64_t{kSeeks} * kBlock) state.SkipWithError("short block read");
        benchmark::DoNotOptimize(total);
    }
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSeeks} * kBlock);
}

BENCHMARK(BM_StreamReadLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    const TextFile& f = textFile();
    std::remove(f.path.c_str());
    rmdir(f.directory.c_str());
    return 0;
}
