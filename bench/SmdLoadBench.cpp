// Spatial loading of a generated map file of 40,000 records of 3 types (lines and areas of 2 to
// 50 points, two properties each, every tenth a shape part with one refinement part):
//   (a) Load_First: the first load of a view over a quarter of the file into an empty collection
//       with a cold node cache, against Plain_First: a plain loop decoding the same records'
//       bytes (offsets and lengths from the writer's model) from an in-memory copy of the file
//       into a std::vector<double>;
//   (b) Load_Repeat: the same load again (every record already held), against (a);
//   (c) Load_Panned: a load of the view moved by half its width after (a), against (a).
// Counters: records decoded per second, and the main tree's node reads (requests less cache hits).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/io/File.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/smd/SMDLoader.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/io/FileDataReader.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace tarnel = ::com::kest::map::tarnel;
using tarnel::feature::FeatureCollection;
using tarnel::feature::FeatureCollectionPtr;
using tarnel::feature::loader::FeatureLoadBlock;
using tarnel::feature::loader::FeatureLoadBlockPtr;
using tarnel::feature::loader::FeatureLoadRequest;
using tarnel::feature::loader::FeatureLoadRequestPtr;

// Not 200,000: the features of a quarter of that many (about 30 MB, compressed or not) do not
// fit the 32 MB process pool the library runs on.
constexpr int kRecords = 40000;
constexpr double kPrecision = 1e-6;
constexpr std::int32_t kExtent = 1000000;

struct Record {
    std::size_t offset;
    std::size_t length;
    std::int32_t x1, y1, x2, y2;
};

// The malloc heap, not the process pool: the copy of the whole file would not fit it.
struct MallocBytes {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    ~MallocBytes() { std::free(data); }
};

struct Fixture {
    std::vector<Record> records;
    MallocBytes bytes;
    tarnel::feature::smd::SMDLoaderPtr loader;
    std::string path;

    Fixture() {
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        const std::string stem = (std::filesystem::temp_directory_path() / ("velmo-bench-load-" + std::to_string(::getpid()))).string();
        path = stem + ".smd";
        const std::string model = stem + ".txt";
        const std::string command = (self.parent_path() / "smd_load_file_writer").string() + " " + std::to_string(kRecords) + " " +
                                    path + " " + model;
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot write " + path);
        std::ifstream in(model);
        Record r{};
        while (in >> r.offset >> r.length >> r.x1 >> r.y1 >> r.x2 >> r.y2) records.push_back(r);
        bytes.size = static_cast<std::size_t>(std::filesystem::file_size(path));
        bytes.data = static_cast<std::uint8_t*>(std::malloc(bytes.size));
        std::ifstream file(path, std::ios::binary);
        file.read(reinterpret_cast<char*>(bytes.data), static_cast<std::streamsize>(bytes.size));
        if (bytes.data == nullptr || !file) throw std::runtime_error("cannot read " + path);
        const lang::StringPtr name = lang::String::fromUTF8(path.c_str());
        loader = tarnel::feature::smd::SMDLoaderPtr(new tarnel::feature::smd::SMDLoader(
            name, tarnel::util::io::DataReaderPtr(new tarnel::util::io::FileDataReader(
                      ::tolv::base::java::io::FilePtr(new ::tolv::base::java::io::File(name))))));
        std::filesystem::remove(model);
    }
    ~Fixture() { std::filesystem::remove(path); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The view: a quarter of the file, moved right by shift times half its width (file units).
struct View {
    std::int32_t x1, y1, x2, y2;
};
View viewAt(int shift) {
    const std::int32_t half = kExtent / 2;
    return {shift * half / 2, 0, shift * half / 2 + half, half};
}

FeatureLoadBlockPtr blockOf(const View& v) {
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    r->boundingbox = tarnel::geo::BoundingRegionPtr(new tarnel::geo::BoundingRegion(
        v.x1 * kPrecision, v.y1 * kPrecision, (v.x2 - v.x1) * kPrecision, (v.y2 - v.y1) * kPrecision));
    const FeatureLoadBlock::RequestsPtr rs(new FeatureLoadBlock::Requests(1));
    (*rs)[0] = r;
    return FeatureLoadBlockPtr(new FeatureLoadBlock(rs));
}

std::vector<const Record*> inView(const View& v) {
    std::vector<const Record*> out;
    for (const Record& r : fixture().records) {
        if (r.x1 <= v.x2 && r.x2 >= v.x1 && r.y1 <= v.y2 && r.y2 >= v.y1) out.push_back(&r);
    }
    return out;
}

// A fresh collection and a cold node cache.
void startEmpty() {
    fixture().loader->setCollection(FeatureCollectionPtr(new FeatureCollection(lang::String::fromUTF8("bench"))));
    fixture().loader->reset();
}

double nodeReads() {
    const auto tree = (*fixture().loader->loadRequests)[0]->tree;
    return static_cast<double>(tree->getRequestCount() - tree->getCacheHitCount());
}

void BM_Load_First(benchmark::State& state) {
    const View v = viewAt(0);
    const FeatureLoadBlockPtr b = blockOf(v);
    const auto records = static_cast<std::int64_t>(inView(v).size());
    double reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startEmpty();
        state.ResumeTiming();
        fixture().loader->load(b);
        reads = nodeReads();
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["nodeReads"] = reads;
}

void BM_Load_Repeat(benchmark::State& state) {
    const FeatureLoadBlockPtr b = blockOf(viewAt(0));
    startEmpty();
    fixture().loader->load(b);
    double reads = 0;
    for (auto _ : state) {
        fixture().loader->load(b);
        reads = nodeReads();
    }
    state.counters["nodeReads"] = reads;
}

void BM_Load_Panned(benchmark::State& state) {
    const FeatureLoadBlockPtr first = blockOf(viewAt(0));
    const FeatureLoadBlockPtr panned = blockOf(viewAt(1));
    double reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startEmpty();
        fixture().loader->load(first);
        state.ResumeTiming();
        fixture().loader->load(panned);
        reads = nodeReads();
    }
    state.counters["nodeReads"] = reads;
}

// The reference decoder: varints and zigzag deltas into doubles, strings skipped.
class Plain {
public:
    Plain(const std::uint8_t* p, const std::uint8_t* end) : p_(p), end_(end) {}
    std::uint32_t varint() {
        std::uint32_t v = 0;
        for (int shift = 0; p_ < end_; shift += 7) {
            const std::uint8_t b = *p_++;
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        return v;
    }
    std::int32_t zigzag() {
        const std::uint32_t v = varint();
        return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1));
    }
    std::uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
    void skip(std::uint32_t n) { p_ += std::min<std::size_t>(n, static_cast<std::size_t>(end_ - p_)); }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

void decodePlain(const Record& r, std::vector<double>& out) {
    const std::uint8_t* start = fixture().bytes.data + r.offset;
    Plain in(start, start + r.length);
    const std::uint32_t flags = in.varint();
    in.varint();  // type index: the section lists three types
    if (r.x1 != r.x2 || r.y1 != r.y2) {
        const bool part = (flags & 1) != 0;
        if (part) in.varint();
        const std::uint32_t n = in.varint();
        std::uint32_t x = static_cast<std::uint32_t>(r.x1);
        std::uint32_t y = static_cast<std::uint32_t>(r.y1);
        std::int64_t runEnd = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (i == runEnd) {
                const std::uint8_t b = in.byte();
                runEnd += (b & 0x80) == 0 ? 1 : in.varint();
            }
            x += static_cast<std::uint32_t>(in.zigzag());
            y += static_cast<std::uint32_t>(in.zigzag());
            if (part) in.varint();
            out.push_back(static_cast<std::int32_t>(x) * kPrecision);
            out.push_back(static_cast<std::int32_t>(y) * kPrecision);
        }
    }
    const std::uint8_t count = in.byte();
    for (std::uint8_t i = 0; i < count; ++i) {
        in.byte();
        in.skip(in.varint());
    }
}

void BM_Plain_First(benchmark::State& state) {
    const std::vector<const Record*> records = inView(viewAt(0));
    // One vector reused record by record: the decoded points of a quarter of the file together
    // would not fit the process pool either.
    std::vector<double> out;
    out.reserve(128);
    for (auto _ : state) {
        for (const Record* r : records) {
            out.clear();
            decodePlain(*r, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Load_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_Repeat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_Panned)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One pair per run: (a) against the plain decoder, (b) and (c) against (a).
    velmo_bench::RatioReporter first("Load", "Plain");
    benchmark::RunSpecifiedBenchmarks(&first, "_First");
    velmo_bench::RatioReporter repeat("Repeat", "First");
    benchmark::RunSpecifiedBenchmarks(&repeat, "BM_Load_(First|Repeat)");
    velmo_bench::RatioReporter panned("Panned", "First");
    benchmark::RunSpecifiedBenchmarks(&panned, "BM_Load_(First|Panned)");
    benchmark::Shutdown();
    return 0;
}
