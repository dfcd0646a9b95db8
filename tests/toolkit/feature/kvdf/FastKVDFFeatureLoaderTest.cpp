// The native map-file loader: which files its configuration takes and in what order, the database
// it makes and frees, the texts it logs, its data box, freeMemory and dispose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AdapterFixture.h"
#include "debug/Debug.h"
#include "engine/access/Database.h"
#include "engine/access/TileCache.h"
#include "sdf/parser/SDFParser.h"
#include "support/CapturingLogWriter.h"
#include "support/NativeFeatureMap.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/kvdf/FastKVDFFeatureLoader.h"
#include "toolkit/feature/kvdf/FeatureConstruction.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
namespace lang = ::tolv::base::java::lang;
using ::com::kest::debug::Debug;
using plinqo::FastKVDFFeatureLoader;
using plinqo::FastKVDFFeatureLoaderPtr;
using velmo::test::str;
using velmo::test::kvdf::kAround;
using velmo::test::kvdf::request;
using velmo::test::kvdf::requests;
using velmo::testsupport::NativeFeatureMap;

double lonOf(std::uint32_t x) { return static_cast<double>(x) * 360.0 / 4294967296.0 - 180.0; }

class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        Debug::setLogWriter(log);
        maps = writeMaps(dir);
    }
    // The level maps and files of other suffixes. Map indexes belong to paths for the whole
    // process, so a case that compares orders writes maps of its own.
    static velmo::testsupport::RoadMaps writeMaps(const velmo::testsupport::TempDir& into) {
        velmo::testsupport::RoadMaps written = NativeFeatureMap::levelMaps({"0x10", "12abc", "abc", "0x100000000", ""}).write(into);
        for (const char* other : {"notes.txt", "map.kvdfx", "MAP.KVDF", "level9.kvdf.bak"}) std::ofstream(into.file(other)) << "x";
        return written;
    }
    ~LoaderTest() override {
        for (const auto& l : made) l->dispose();
        Debug::setLogWriter(::com::kest::debug::LogWriterPtr());
    }

    FastKVDFFeatureLoaderPtr configured(const std::string& config) { return configured(config, dir.path().string()); }
    FastKVDFFeatureLoaderPtr configured(const std::string& config, const std::string& base) {
        const ::com::kest::sdf::SDFNodePtr node =
            ::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())->parseText(str(config.c_str()));
        const FastKVDFFeatureLoaderPtr l(new FastKVDFFeatureLoader());
        made.push_back(l);
        l->setName(str("native"));
        l->init(node, com::kest::map::tarnel::util::locator::StreamLocatorPtr(
                          lang::ObjectPtr(new com::kest::map::tarnel::util::locator::FileResourceLocator(str(base.c_str())))));
        return l;
    }
    // Loads every point of the level maps' code; the maps by map index, each named by the position
    // of its one point.
    std::vector<std::string> loadedMaps(const FastKVDFFeatureLoaderPtr& l) {
        l->loadFilteredBlock(feature::loader::FeatureLoadBlockPtr(
            new feature::loader::FeatureLoadBlock(requests({request(NativeFeatureMap::kPoiCode, {kAround})}))));
        std::map<std::int64_t, std::string> byIndex;
        const feature::FeatureCollectionPtr c = l->getDefaultCollection();
        const feature::FeatureEnumerationPtr all = c->getFeatures();
        for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
            const geo::shape::DoublePointShapePtr p(f->getShape().objectPtr());
            std::string name = "?";
            for (const auto& m : maps.maps) {
                if (std::abs(lonOf(m.pois.at(0).position.x) - p->x) < 1e-9) name = m.name;
            }
            byIndex[(f->id >> 32) & 0xFFFF] = name;
        }
        std::vector<std::string> out;
        for (const auto& [index, name] : byIndex) out.push_back(name);
        return out;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& e : log->entries()) out.push_back(e.message);
        return out;
    }

    velmo::testsupport::TempDir dir;
    velmo::testsupport::RoadMaps maps;
    std::vector<FastKVDFFeatureLoaderPtr> made;
    const velmo::test::CapturingLogWriterPtr log{new velmo::test::CapturingLogWriter()};
};

TEST_F(LoaderTest, ConfigurationsChooseTheirFilesInOrder) {
    struct Case {
        std::string config;
        std::vector<std::string> maps;
    };
    const std::vector<Case> cases = {
        // "file" first, then "files"; the directory is only their base.
        {"file = \"level3.kvdf\" files = [ \"level1.kvdf\" \"level0.kvdf\" ]", {"level3", "level1", "level0"}},
        // A directory alone: its ".kvdf" and ".quor" files in name order, nothing else.
        {"", {"level0", "level1", "level2", "level3", "level4"}},
        {"include = \"*.kvdf\" exclude = \"level2*\"", {"level0", "level1", "level3", "level4"}},
        // Patterns never admit another suffix.
        {"include = \"*\"", {"level0", "level1", "level2", "level3", "level4"}},
        // Names that are not found are left out; the directory is not searched then.
        {"files = [ \"missing.kvdf\" \"level4.kvdf\" ]", {"level4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        velmo::testsupport::TempDir own;
        maps = writeMaps(own);
        const std::string config = "directory = \"" + own.path().string() + "\" " + c.config;
        EXPECT_EQ(loadedMaps(configured(config, own.path().string())), c.maps);
    }
}

TEST_F(LoaderTest, FindFileLogsItsWarningAndInfoTexts) {
    const bool info = Debug::infoEnabled;
    Debug::infoEnabled = true;
    const std::string d = dir.path().string();
    configured("directory = \"" + d + "\" files = [ \"missing.kvdf\" \"level0.kvdf\" ]");
    Debug::infoEnabled = info;
    const std::vector<std::string> m = messages();
    EXPECT_NE(std::find(m.begin(), m.end(), "could not find file '" + d + "/missing.kvdf'"), m.end());
    EXPECT_NE(std::find(m.begin(), m.end(), "load Zentrivo file '" + d + "/level0.kvdf'"), m.end());
}

TEST_F(LoaderTest, AMissingDirectoryIsLoggedOnce) {
    const FastKVDFFeatureLoaderPtr l = configured("directory = \"" + dir.path().string() + "/nowhere\"");
    const std::string text = "directory '" + dir.path().string() + "/nowhere' does not exist!";
    const std::vector<std::string> m = messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), text), 1);
    EXPECT_NE(l->getDatabase(), nullptr) << "the loader still initialises";
    EXPECT_TRUE(loadedMaps(l).empty());
}

TEST_F(LoaderTest, TheCacheSizeIsTheDatabasesTileCacheBudget) {
    auto& cache = com::kest::quor::access::TileCache::instance();
    const std::uint32_t before = cache.budget();
    const FastKVDFFeatureLoaderPtr l = configured("cacheSize = \"0x100000\"");
    ASSERT_NE(l->getDatabase(), nullptr);
    EXPECT_EQ(l->getDatabase()->cacheSize(), 1048576u);
    EXPECT_EQ(cache.budget() - before, 1048576u);
    const FastKVDFFeatureLoaderPtr plain = configured("file = \"level0.kvdf\"");
    EXPECT_EQ(plain->getDatabase()->cacheSize(), 0x500000u);
    l->dispose();
    plain->dispose();
    EXPECT_EQ(cache.budget(), before) << "both databases freed";
}

TEST_F(LoaderTest, AFailedInitFreesTheDatabaseItMade) {
    auto& cache = com::kest::quor::access::TileCache::instance();
    const std::uint32_t before = cache.budget();
    // The shared keys are read after the database is made; a bad one fails the init.
    EXPECT_THROW(configured("file = \"level0.kvdf\" themeVariation = \"many\""), lang::ExceptionPtr);
    EXPECT_EQ(made.back()->getDatabase(), nullptr);
    EXPECT_EQ(cache.budget(), before);
}

TEST_F(LoaderTest, DisposeTwiceFreesOnce) {
    const FastKVDFFeatureLoaderPtr l = configured("file = \"level0.kvdf\"");
    ASSERT_NE(l->getDatabase(), nullptr);
    l->dispose();
    EXPECT_EQ(l->getDatabase(), nullptr);
    EXPECT_TRUE(l->handler.isNull());
    l->dispose();
    EXPECT_EQ(l->getDatabase(), nullptr);
}

TEST_F(LoaderTest, TheDataBoxIsTheMapsBoxAndEmptyWithoutMaps) {
    const FastKVDFFeatureLoaderPtr l = configured("file = \"level0.kvdf\"");
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    EXPECT_TRUE(l->getDataBoundingBox(box));
    // The writer's header box: its one point with a margin of 256 units, written in degrees with
    // six decimals (x / 4294967295 * 360 - 180), so to half a millionth of a degree.
    const auto& p = maps.maps.at(0).pois.at(0).position;
    const auto degX = [](double x) { return std::stod(std::to_string(x / 4294967295.0 * 360.0 - 180.0)); };
    const auto degY = [](double y) { return std::stod(std::to_string(y / 4294967295.0 * 180.0 - 90.0)); };
    const double unit = 0.5e-6;
    EXPECT_NEAR(box->x, degX(p.x - 256.0), unit);
    EXPECT_NEAR(box->y, degY(p.y - 256.0), unit);
    EXPECT_NEAR(box->x + box->width, degX(p.x + 256.0), unit);
    EXPECT_NEAR(box->y + box->height, degY(p.y + 256.0), unit);

    const FastKVDFFeatureLoaderPtr none = configured("directory = \"" + dir.path().string() + "/nowhere\"");
    const geo::BoundingBoxPtr empty(new geo::BoundingBox(1, 2, 3, 4));
    EXPECT_TRUE(none->getDataBoundingBox(empty));
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(LoaderTest, FreeMemoryKeepsTheMapsForTheNextLoad) {
    const FastKVDFFeatureLoaderPtr l = configured("files = [ \"level0.kvdf\" \"level1.kvdf\" ]");
    const std::vector<std::string> first = loadedMaps(l);
    l->freeMemory();
    EXPECT_EQ(l->getDefaultCollection()->getFeatureCount(), 0);
    EXPECT_EQ(loadedMaps(l), first);
}

TEST_F(LoaderTest, LevelsOfTheMapGroups) {
    const FastKVDFFeatureLoaderPtr l = configured("directory = \"" + dir.path().string() + "\"");
    loadedMaps(l);
    // Worked by hand with 32-bit strtol, base 0: "0x10" 16, "12abc" 12, "abc" none, "0x100000000"
    // saturates, no value none.
    const std::map<std::string, std::int32_t> expected = {{"level0", 16}, {"level1", 12}, {"level3", 2147483647}};
    const feature::FeatureEnumerationPtr all = l->getDefaultCollection()->getFeatures();
    std::int32_t seen = 0;
    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
        const geo::shape::DoublePointShapePtr p(f->getShape().objectPtr());
        for (const auto& m : maps.maps) {
            if (std::abs(lonOf(m.pois.at(0).position.x) - p->x) > 1e-9) continue;
            ++seen;
            const auto it = expected.find(m.name);
            if (it == expected.end()) {
                EXPECT_EQ(f->flags & feature::Feature::hasLevel, 0) << m.name;
            } else {
                EXPECT_EQ(f->getLevel(), it->second) << m.name;
                EXPECT_NE(f->flags & feature::Feature::isDisplay, 0) << m.name;
            }
        }
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(LoaderTest, ProjectionsWithoutDefinitionGoBackToWgs84AndRefusedOnesWarnOnce) {
    const FastKVDFFeatureLoaderPtr l = configured("file = \"level0.kvdf\"");
    const geo::BoundingBoxPtr wgs(new geo::BoundingBox());
    l->getDataBoundingBox(wgs);
    l->setProjection(geo::ProjectionProj4::gaussKrueger3());
    const geo::BoundingBoxPtr gk(new geo::BoundingBox());
    l->getDataBoundingBox(gk);
    EXPECT_GT(gk->width, 1.0) << "metres, not degrees";
    l->setProjection(geo::ProjectionPtr(new geo::ProjectionProj4()));
    const geo::BoundingBoxPtr back(new geo::BoundingBox());
    l->getDataBoundingBox(back);
    EXPECT_EQ(back->x, wgs->x);
    EXPECT_EQ(back->width, wgs->width);
    // No projection at all is WGS84 as well.
    l->setProjection(geo::ProjectionProj4::gaussKrueger3());
    l->setProjection(geo::ProjectionPtr());
    const geo::BoundingBoxPtr none(new geo::BoundingBox());
    l->getDataBoundingBox(none);
    EXPECT_EQ(none->x, wgs->x);
    const geo::ProjectionPtr bad(new geo::ProjectionProj4(str("+proj=nonsense")));
    l->setProjection(bad);
    l->setProjection(bad);
    const std::vector<std::string> m = messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), "projection not accepted: +proj=nonsense"), 1);
    const geo::BoundingBoxPtr refused(new geo::BoundingBox());
    l->getDataBoundingBox(refused);
    EXPECT_EQ(refused->x, wgs->x) << "a refused definition converts as WGS84";
}

TEST(QUORFeatureLoaderTest, AddFilesIsNotImplementedAndNoHandlerLoadsNothing) {
    const velmo::test::CapturingLogWriterPtr log(new velmo::test::CapturingLogWriter());
    Debug::setLogWriter(log);
    const feature::quor::QUORFeatureLoaderPtr l(new feature::quor::QUORFeatureLoader());
    try {
        l->addFiles(lang::StringArrayPtr());
        ADD_FAILURE() << "no exception";
    } catch (char* text) {
        EXPECT_STREQ(text, "NOT IMPLEMENTED");
    }
    l->loadFilteredBlock(feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock()));
    ASSERT_FALSE(log->entries().empty());
    EXPECT_EQ(log->entries().back().message, "no QUOR file available");
    l->dispose();
    Debug::setLogWriter(::com::kest::debug::LogWriterPtr());
}

}  // namespace
