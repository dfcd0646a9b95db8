// The database over open and active maps: adding map files, the selection of active maps, the
// change counter, the tile cache budget, and the walk of the active maps.
#include "engine/access/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/access/TileCache.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NamedPools.h"
#include "support/MapFixture.h"
#include "support/MapImageWriter.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::quor::access::BoundingBoxRegion;
using com::kest::quor::access::Database;
using com::kest::quor::access::Position;
using com::kest::quor::access::TileCache;
using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;

class DatabaseTest : public ts::MapFixture {
protected:
    // A map file with these groups and this box (degrees), written under the name.
    std::string mapFile(const std::string& name, const std::string& groups = "",
                        std::vector<std::pair<std::string, std::string>> extra = {}) {
        if (!groups.empty()) extra.push_back({"Groups", groups});
        const std::string path = dir_.file(name);
        ts::writeMapFile(path, ts::MapImage::standard(extra).build());
        return path;
    }
    static Map* mapOf(std::int32_t index) { return index < 0 ? nullptr : MapManager::instance().getMap(static_cast<std::uint32_t>(index)); }
};

TEST_F(DatabaseTest, IdsCountFromOne) {
    Database a(0);
    Database b(0);
    EXPECT_EQ(a.id(), 1u);
    EXPECT_EQ(b.id(), 2u);
    EXPECT_EQ(a.changeCounter(), 0u);
    EXPECT_EQ(a.slotCount(), 0u);
    EXPECT_EQ(Database::getLocale(&a), com::kest::quor::base::defaultLocaleName());
    EXPECT_STREQ(Database::getLocale(&a), "DEFAULT");
}

TEST_F(DatabaseTest, AddingAgainGivesTheSameIndexAndOneReference) {
    const std::string path = mapFile("a.kvdf");
    Database db(0);
    const std::int32_t index = db.addMap(path.c_str());
    ASSERT_GE(index, 0);
    Map* m = mapOf(index);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->referenceCount(), 1);
    EXPECT_TRUE(db.isMapOpen(static_cast<std::uint32_t>(index)));
    EXPECT_TRUE(db.isMapSelected(static_cast<std::uint32_t>(index)));
    EXPECT_EQ(db.slotCount(), static_cast<std::uint32_t>(index) + 1);
    EXPECT_EQ(db.changeCounter(), 1u);
    // The same file again, also over another range: the same map, still one reference.
    EXPECT_EQ(db.addMap(path.c_str()), index);
    EXPECT_EQ(db.addMapFile(path.c_str(), 0, 10), index);
    EXPECT_EQ(m->referenceCount(), 1);
    EXPECT_EQ(db.changeCounter(), 3u);
    // A second database holds its own reference.
    {
        Database other(0);
        EXPECT_EQ(other.addMap(path.c_str()), index);
        EXPECT_EQ(m->referenceCount(), 2);
    }
    EXPECT_EQ(m->referenceCount(), 1);
    EXPECT_TRUE(db.closeAllMaps());
    EXPECT_EQ(db.changeCounter(), 4u);
    EXPECT_FALSE(db.isMapOpen(static_cast<std::uint32_t>(index)));
    EXPECT_FALSE(db.isMapSelected(static_cast<std::uint32_t>(index)));
    // The map is unloaded: the database gave back its only reference.
    EXPECT_EQ(mapOf(index), nullptr);
    EXPECT_FALSE(db.closeAllMaps());
    EXPECT_EQ(db.changeCounter(), 4u);
}

TEST_F(DatabaseTest, PathsThatAddNothing) {
    const std::string good = mapFile("good.kvdf");
    const std::string upper = mapFile("upper.KVDF");
    const std::string text = mapFile("map.txt");
    const std::string bare = mapFile("nosuffix");
    ts::writeMapFile(dir_.file("broken.kvdf"), ts::cut(ts::MapImage::standard({}).build(), 5));
    Database db(0);
    struct Case {
        std::string path;
        const char* why;
    };
    const std::vector<Case> cases = {
        {upper, "the suffix differs in case"},
        {text, "an unknown suffix"},
        {bare, "no suffix"},
        {dir_.file("missing.kvdf"), "a missing file"},
        {dir_.file("go?d.kvdf"), "a question mark"},
        {dir_.file("go*.kvdf"), "a star"},
        {dir_.file("broken.kvdf"), "a header cut short"},
        {dir_.file("missing.quor"), "a missing archive"},
    };
    for (const Case& c : cases) EXPECT_EQ(db.addMap(c.path.c_str()), -1) << c.why;
    EXPECT_EQ(db.changeCounter(), 0u);
    EXPECT_EQ(db.slotCount(), 0u);
    EXPECT_EQ(db.addMapFile(good.c_str(), 3, 3), -1);  // an empty range loads nothing
    EXPECT_EQ(db.slotCount(), 0u);
    EXPECT_GE(db.addMap(good.c_str()), 0);
}

TEST_F(DatabaseTest, SelectionChoosesActiveMaps) {
    Database db(0);
    const std::int32_t a = db.addMap(mapFile("a.kvdf", "state=Bayern").c_str());
    const std::int32_t b = db.addMap(mapFile("b.kvdf", "state=Hessen").c_str());
    const std::int32_t c = db.addMap(mapFile("c.kvdf", "state=Tirol").c_str());
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
    auto active = [&] {
        std::string s;
        for (std::int32_t i : {a, b, c}) s += db.isMapSelected(static_cast<std::uint32_t>(i)) ? '1' : '0';
        return s;
    };
    // Without a selection every map is active.
    EXPECT_EQ(active(), "111");
    EXPECT_EQ(db.changeCounter(), 3u);
    // An empty expression before any selection changes nothing.
    db.selectMaps("");
    EXPECT_EQ(active(), "111");
    EXPECT_EQ(db.changeCounter(), 3u);
    struct Step {
        const char* expression;
        const char* active;
        std::uint32_t counter;
    };
    const std::vector<Step> steps = {
        {"state=Bayern|state=Tirol", "101", 4},
        {"state=Tirol|state=Bayern", "101", 4},  // the same maps: no change
        {"state=Hessen", "010", 5},
        {"", "111", 6},                          // after a selection: every open map
        {"&", "000", 7},                         // a conjunction without terms: none
        {"&", "000", 7},
        {"", "000", 7},                          // no terms before: nothing changes
        {"state=Bayern", "100", 8},
        {"state=", "111", 9},                    // any value of the key
        {"!state=Tirol", "110", 10},
    };
    for (const Step& s : steps) {
        db.selectMaps(s.expression);
        EXPECT_EQ(active(), s.active) << s.expression;
        EXPECT_EQ(db.changeCounter(), s.counter) << s.expression;
    }
    EXPECT_EQ(db.selection().text, "!state=Tirol");
    // A map added later is chosen by the stored selection.
    const std::int32_t d = db.addMap(mapFile("d.kvdf", "state=Tirol").c_str());
    const std::int32_t e = db.addMap(mapFile("e.kvdf", "state=Sachsen").c_str());
    EXPECT_FALSE(db.isMapSelected(static_cast<std::uint32_t>(d)));
    EXPECT_TRUE(db.isMapSelected(static_cast<std::uint32_t>(e)));
    EXPECT_EQ(db.changeCounter(), 12u);
    EXPECT_EQ(db.selection().text, "!state=Tirol");
}

TEST_F(DatabaseTest, TheSelectionIsParsedAgainWhenAMapBringsItsKey) {
    Database db(0);
    const std::int32_t a = db.addMap(mapFile("a.kvdf", "state=Bayern").c_str());
    // No map has used the key "valley" yet, so the term selects nothing.
    db.selectMaps("valley=Inn");
    EXPECT_FALSE(db.isMapSelected(static_cast<std::uint32_t>(a)));
    const std::int32_t b = db.addMap(mapFile("b.kvdf", "valley=Inn").c_str());
    EXPECT_TRUE(db.isMapSelected(static_cast<std::uint32_t>(b)));
    EXPECT_FALSE(db.isMapSelected(static_cast<std::uint32_t>(a)));
}

TEST_F(DatabaseTest, TheBudgetIsLentWhileTheDatabaseExists) {
    TileCache& cache = TileCache::instance();
    const std::uint32_t before = cache.budget();
    {
        Database db(1u << 20);
        EXPECT_EQ(cache.budget(), before + (1u << 20));
        Database second(1u << 21);
        EXPECT_EQ(cache.budget(), before + (1u << 20) + (1u << 21));
    }
    EXPECT_EQ(cache.budget(), before);
}

TEST_F(DatabaseTest, APathWithHashIsAPlainFile) {
    // "x#y.kvdf" is a map of its own, whatever lies in "x".
    const std::string x = mapFile("x", "", {{"BB.AnchorX", "111"}});
    const std::string xy = mapFile("x#y.kvdf", "", {{"BB.AnchorX", "222"}});
    Database db(0);
    const std::int32_t index = db.addMap(xy.c_str());
    ASSERT_GE(index, 0);
    Map* m = mapOf(index);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->header().anchorX, 222u);
    EXPECT_EQ(std::string(m->reader().source().path()), xy);
    EXPECT_EQ(std::string(m->reader().source().fileToOpen()), xy);
    EXPECT_EQ(MapManager::instance().findByPath(x.c_str()), nullptr);
}

TEST_F(DatabaseTest, ActiveMapsInIndexOrderAndTheirBox) {
    Database db(0);
    std::vector<std::int32_t> indexes;
    for (int i = 0; i < 6; ++i) {
        // Map i covers longitudes 10 i to 10 i + 5 and latitudes -i to i.
        const std::string lon = std::to_string(10 * i);
        indexes.push_back(db.addMap(mapFile("m" + std::to_string(i) + ".kvdf", "n=" + std::to_string(i),
                                            {{"BB.MinX", lon}, {"BB.MaxX", std::to_string(10 * i + 5)},
                                             {"BB.MinY", std::to_string(-i)}, {"BB.MaxY", std::to_string(i)}})
                                        .c_str()));
        ASSERT_EQ(indexes.back(), i);
    }
    db.selectMaps("n=2|n=5");
    std::vector<std::uint32_t> walked;
    for (Database::MapIterator it = Database::mapsBegin(&db); it.database != nullptr; it.next()) {
        walked.push_back(it.index);
        EXPECT_EQ(it.map, mapOf(static_cast<std::int32_t>(it.index)));
    }
    EXPECT_EQ(walked, (std::vector<std::uint32_t>{2, 5}));
    // The box of maps 2 and 5: longitudes 20 to 55, latitudes -5 to 5.
    const BoundingBoxRegion both = Database::getBoundingBox(&db);
    EXPECT_TRUE(both.init());
    EXPECT_EQ(both.min(), (Position{mapOf(2)->boundingBox().min().x, mapOf(5)->boundingBox().min().y}));
    EXPECT_EQ(both.max(), (Position{mapOf(5)->boundingBox().max().x, mapOf(5)->boundingBox().max().y}));
    EXPECT_EQ(both.min(), (BoundingBoxRegion(20.0, -5.0, 55.0, 5.0).min()));
    EXPECT_EQ(both.max(), (BoundingBoxRegion(20.0, -5.0, 55.0, 5.0).max()));

    db.selectMaps("n=3");
    const BoundingBoxRegion one = Database::getBoundingBox(&db);
    EXPECT_TRUE(one.equals(mapOf(3)->boundingBox()));

    db.deactivateAllMaps();
    EXPECT_EQ(Database::mapsBegin(&db).database, nullptr);
    const BoundingBoxRegion none = Database::getBoundingBox(&db);
    EXPECT_FALSE(none.init());
    EXPECT_EQ(none.min(), Position::invalid);
    EXPECT_EQ(none.max(), Position::invalid);

    // Lookups by index.
    db.selectMaps("n=4");
    EXPECT_EQ(Database::getActiveMap(&db, 4), mapOf(4));
    EXPECT_EQ(Database::getActiveMap(&db, 3), nullptr);  // open, not active
    EXPECT_EQ(Database::getActiveMap(&db, 6), nullptr);  // beyond the bitsets
    EXPECT_EQ(Database::getActiveMap(&db, 70000), nullptr);
    EXPECT_EQ(Database::getActiveMap(nullptr, 4), nullptr);
    EXPECT_EQ(Database::mapsBegin(nullptr).database, nullptr);
    EXPECT_FALSE(Database::getBoundingBox(nullptr).init());
}

TEST_F(DatabaseTest, AnEmptyDatabaseWalksNothing) {
    Database db(0);
    Database::MapIterator it = Database::mapsBegin(&db);
    EXPECT_EQ(it.database, nullptr);
    EXPECT_EQ(it.map, nullptr);
    it.next();
    EXPECT_EQ(it.database, nullptr);
}

}  // namespace
