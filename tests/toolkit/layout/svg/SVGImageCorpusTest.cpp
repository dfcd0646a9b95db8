// The real icons of third_party/svg-corpus (scripts/setup-deps.sh): every file loads or fails
// cleanly within a second; every icon that tools/classify_svg_corpus.py puts inside the reader's
// subset (tests/data/svg/corpus-classes.tsv) loads and, drawn here, matches rsvg-convert's drawing
// with subset.css within 2 % of its ink pixels, for at least 95 % of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SvgTestImages.h"
#include "support/ImageComparison.h"
#include "support/PngFile.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "support/SdfValues.h"
#include "support/Sha256.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/svg/SVGImage.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace fs = std::filesystem;
namespace lang = ::tolv::base::java::lang;
namespace render = ::com::kest::map::tarnel::render;
using ::com::kest::map::tarnel::layout::svg::SVGImage;
using ::com::kest::map::tarnel::layout::svg::SVGImagePtr;
using ::com::kest::map::tarnel::util::locator::FileResourceLocator;
using ::com::kest::map::tarnel::util::locator::FileResourceLocatorPtr;
using velmo::test::ArgbImage;
using velmo::test::ImageComparison;
using velmo::test::PngFile;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;

const std::string kCorpus = VELMO_SVG_CORPUS_DIR;
const std::string kData = VELMO_SVG_DATA_DIR;
const char* const kPackages[] = {"josm", "openstreetmap-carto-common"};

bool corpusPresent() {
    for (const char* p : kPackages) {
        if (!fs::is_directory(kCorpus + "/" + p + "/icons")) return false;
    }
    return true;
}

#define REQUIRE_CORPUS() \
    ASSERT_TRUE(corpusPresent()) << "the SVG corpus is missing under " << kCorpus << ": run scripts/setup-deps.sh"

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string packageOf(const std::string& relative) { return relative.substr(0, relative.find('/')); }

SVGImagePtr imageFor(const std::string& relative) {
    const SVGImagePtr image(new SVGImage());
    image->init(velmo::test::parsedText("file = \"" + relative + "\""),
                FileResourceLocatorPtr(new FileResourceLocator(lang::String::fromUTF8(kCorpus.c_str()))));
    return image;
}

struct Row {
    std::string path, sha, verdict;
};

std::vector<Row> classes() {
    std::vector<Row> rows;
    std::istringstream in(readFile(kData + "/corpus-classes.tsv"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        rows.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return rows;
}

// A sanitizer build runs several times slower; the limit only guards against a file that hangs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kLoadSecondsLimit = 5.0;
#else
constexpr double kLoadSecondsLimit = 1.0;
#endif

TEST(SVGImageCorpusTest, EveryFileLoadsOrFailsCleanly) {
    REQUIRE_CORPUS();
    std::map<std::string, std::pair<int, int>> figures;  // package: files, loaded
    for (const char* package : kPackages) {
        for (const auto& entry : fs::recursive_directory_iterator(kCorpus + "/" + package + "/icons")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
            const std::string relative = fs::relative(entry.path(), kCorpus).string();
            SCOPED_TRACE(relative);
            const SVGImagePtr image = imageFor(relative);
            velmo::test::StdoutCapture capture;
            // Processor time: on a loaded machine the process can wait longer than a file takes.
            const std::clock_t start = std::clock();
            const bool ok = image->load(nullptr);
            const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            const std::string printed = capture.text();
            EXPECT_LT(seconds, kLoadSecondsLimit);
            EXPECT_EQ(velmo::test::svg::traceHeads(printed).size(), ok ? 0u : 1u) << printed;
            ++figures[package].first;
            if (ok) ++figures[package].second;
        }
    }
    for (const auto& [package, counts] : figures) {
        std::printf("%s: %d files, %d loaded\n", package.c_str(), counts.first, counts.second);
    }
    EXPECT_EQ(figures["josm"].first, 899);
    EXPECT_EQ(figures["openstreetmap-carto-common"].first, 968);
}

TEST(SVGImageCorpusTest, InsideIconsLoadAndMatchTheIndependentRenderer) {
    REQUIRE_CORPUS();
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the comparison runs in the normal build";
#endif
    ASSERT_EQ(std::system("rsvg-convert --version > /dev/null"), 0) << "rsvg-convert is missing";
    const std::string out = ImageComparison::outputPath("SVGImageCorpusTest", "x");
    const std::string folder = out.substr(0, out.rfind('/'));
    fs::create_directories(folder);
    std::map<std::string, std::vector<int>> figures;  // package: files, inside, matched
    struct Miss {
        std::string path;
        double share;
    };
    std::vector<Miss> misses;
    for (const Row& row : classes()) {
        const std::string package = packageOf(row.path);
        auto& f = figures[package];
        f.resize(3);
        ++f[0];
        if (row.verdict != "inside") continue;
        ++f[1];
        SCOPED_TRACE(row.path);
        ASSERT_EQ(velmo::testsupport::sha256Hex(readFile(kCorpus + "/" + row.path)), row.sha) << "the corpus file changed";
        const SVGImagePtr image = imageFor(row.path);
        {
            velmo::test::StdoutCapture capture;
            ASSERT_TRUE(image->load(nullptr)) << capture.text();
        }
        const std::int32_t w = static_cast<std::int32_t>(std::lround(64.0 * image->boundingBox->width));
        const std::int32_t h = static_cast<std::int32_t>(std::lround(64.0 * image->boundingBox->height));
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        std::string name = row.path;
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        name = name.substr(0, name.size() - 4);
        const std::string expectedPath = folder + "/" + name + ".expected.png";
        const std::string command = "rsvg-convert --stylesheet='" + kData + "/subset.css' -w " + std::to_string(w) + " -h " +
                                    std::to_string(h) + " -o '" + expectedPath + "' '" + kCorpus + "/" + row.path + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const ArgbImage expected = PngFile::read(expectedPath);

        const RasterRenderEnginePtr engine(new RasterRenderEngine(w, h));
        engine->setLineJoinAndCap(render::RenderEngine::JOIN_MITER, 1);
        image->paint(nullptr, render::RenderEnginePtr(engine.get()), nullptr, w / 2.0, h / 2.0, 64.0, 0.0);
        const ArgbImage actual = velmo::test::imageOf(*engine);
        const velmo::test::SceneComparison result = ImageComparison::compareScene(actual, expected);
        // Each icon's two drawings stay for people to look at; a miss also gets its diff.
        PngFile::write(folder + "/" + name + ".png", actual);
        if (result.share <= 0.02) {
            ++f[2];
            continue;
        }
        misses.push_back({row.path, result.share});
        PngFile::write(folder + "/" + name + ".diff.png", result.diff);
    }
    int inside = 0, matched = 0;
    for (const auto& [package, f] : figures) {
        std::printf("%s: %d files, %d inside, %d matched\n", package.c_str(), f[0], f[1], f[2]);
        inside += f[1];
        matched += f[2];
    }
    for (const Miss& m : misses) std::printf("miss %s: %.2f %% of ink pixels differ\n", m.path.c_str(), 100.0 * m.share);
    std::printf("images of the misses under %s\n", folder.c_str());
    ASSERT_GT(inside, 0);
    EXPECT_GE(matched, 0.95 * inside) << matched << " of " << inside << " inside icons match";
}

}  // namespace
