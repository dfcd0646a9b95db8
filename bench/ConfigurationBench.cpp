// Configuration lookups: a resource opened through a chain of four file locators where only the
// last holds it, against four stat(2) calls and fopen/fread/fclose of the same paths; and a colour
// text parsed against std::from_chars of its four numbers.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "sdf/SDFNode.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/CombinedResourceLocator.h"
#include "toolkit/util/locator/FileResourceLocator.h"
#include "toolkit/util/sdf/ParseUtil.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::locator::CombinedResourceLocator;
using com::kest::map::tarnel::util::locator::CombinedResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::FileResourceLocator;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::ParseUtil;

constexpr std::size_t kResourceBytes = 1024;

// Four directories below the temporary directory; only the fourth holds the resource.
struct Chain {
    Chain() {
        root = std::filesystem::temp_directory_path() / ("velmo-bench-chain-" + std::to_string(::getpid()));
        for (int i = 0; i < 4; ++i) {
            const std::filesystem::path dir = root / ("d" + std::to_string(i));
            std::filesystem::create_directories(dir);
            paths.push_back((dir / "theme.sdf").string());
            locator->add(StreamLocatorPtr(new FileResourceLocator(lang::String::fromUTF8(dir.string().c_str()))));
        }
        std::ofstream(paths.back(), std::ios::binary) << std::string(kResourceBytes, 'x');
    }
    ~Chain() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    std::vector<std::string> paths;
    CombinedResourceLocatorPtr locator{new CombinedResourceLocator()};
};

Chain& chain() {
    static Chain c;
    return c;
}

void BM_ToolkitLocatorChainOpen(benchmark::State& state) {
    const lang::StringPtr name = lang::String::fromUTF8("theme.sdf");
    const lang::ByteArrayPtr buffer(new lang::ByteArray(static_cast<std::int32_t>(kResourceBytes)));
    for (auto _ : state) {
        const auto in = chain().locator->openStream(name);
        std::int32_t total = 0;
        for (std::int32_t n; (n = in->read(buffer, total, buffer->length - total)) > 0;) total += n;
        in->close();
        benchmark::DoNotOptimize(total);
    }
}

void BM_ReferenceLocatorChainOpen(benchmark::State& state) {
    char buffer[kResourceBytes];
    for (auto _ : state) {
        for (const std::string& p : chain().paths) {
            struct stat st {};
            if (::stat(p.c_str(), &st) != 0) continue;
            std::FILE* f = std::fopen(p.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buffer, 1, sizeof buffer, f));
            std::fclose(f);
        }
    }
}

void BM_ToolkitColorParse(benchmark::State& state) {
    const lang::StringPtr text = lang::String::fromUTF8("12, 34, 56, 78");
    for (auto _ : state) benchmark::DoNotOptimize(ParseUtil::parseColorText(ParseUtil::NodePtr(), text).get());
}

void BM_ReferenceColorParse(benchmark::State& state) {
    const std::string text = "12, 34, 56, 78";
    for (auto _ : state) {
        int values[4] = {};
        const char* p = text.data();
        const char* end = p + text.size();
        for (int& v : values) {
            while (p < end && (*p == ' ' || *p == ',')) ++p;
            p = std::from_chars(p, end, v).ptr;
        }
        benchmark::DoNotOptimize(values);
    }
}

}  // namespace

BENCHMARK(BM_ToolkitLocatorChainOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceLocatorChainOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitColorParse);
BENCHMARK(BM_ReferenceColorParse);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Toolkit", "Reference"); }
