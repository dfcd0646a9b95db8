// Compiling a caller's filter for a database: the per-map tables of minimum sizes against the
// local type-code numbers the maps declare, the name restrictions, the compile key and the print.
#include "engine/access/InternFilter.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/access/ConstantCategories.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/SearchState.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "support/MapFixture.h"
#include "support/NameSectionWriter.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;
using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;

constexpr std::uint32_t kNo = MapFilter::kNotAccepted;
constexpr std::uint32_t k50m = 28772496;  // packed 50 m: 5364 units squared

struct Declaration {
    const char* code;
    unsigned local;
    const char* shapes;
    const char* nameTypes;
};

// Map A, index 0, longitudes 0 to 10: name tables 0 "Strassenname" (3 names), 1 "Ortsname".
const std::vector<Declaration> kMapA = {
    {"41000001", 0, "LineString", "Strassenname#1,"},
    {"41000002", 1, "Point", "Ortsname#1,"},
    {"41000003", 2, "Boundary", ""},
    {"41000004", 3, "LinearRing", "Ortsname#1,"},
    {"41000005", 4, "Point", ""},
};
// Map B, index 1, longitudes 20 to 30: name tables 0 "Ortsname" (2 names), 1 "Strassenname".
const std::vector<Declaration> kMapB = {
    {"41000002", 0, "Point", "Ortsname#1,"},
    {"41000001", 1, "LineString", "Strassenname#1,"},
    {"41000006", 2, "Point", ""},
};

class InternFilterTest : public ts::MapFixture {
protected:
    void SetUp() override {
        pathA = writeMap("a.kvdf", "0", "10", kMapA, {{"Strassenname", {"Alpha", "Beta", "Gamma"}}, {"Ortsname", {"Ort"}}});
        pathB = writeMap("b.kvdf", "20", "30", kMapB, {{"Ortsname", {"X", "Y"}}, {"Strassenname", {"S"}}});
        ASSERT_EQ(db.addMap(pathA.c_str()), 0);
        ASSERT_EQ(db.addMap(pathB.c_str()), 1);
        a = MapManager::instance().getMap(0);
        b = MapManager::instance().getMap(1);
    }

    std::string writeMap(const std::string& name, const char* minX, const char* maxX, const std::vector<Declaration>& decls,
                         const std::vector<std::pair<std::string, std::vector<std::string>>>& tables) {
        ts::MapImage image;
        image.add<ts::LeadingBytes>();
        ts::HeaderSection& header = image.add<ts::HeaderSection>();
        header.add("Public.Time.Compile", "1280448000");
        header.add("Block.NameFeatureIndex", "false");
        header.add("BB.MinX", minX);
        header.add("BB.MaxX", maxX);
        header.add("BB.MinY", "0");
        header.add("BB.MaxY", "10");
        for (const Declaration& d : decls) {
            header.add(std::string("TypeCode.") + d.code,
                       std::to_string(d.local) + ";t|" + d.shapes + "|" + d.nameTypes);
        }
        ts::NameSection& names = image.add<ts::NameSection>(1280448000u);
        for (const auto& [type, texts] : tables) names.text(type, texts);
        const std::string path = dir_.file(name);
        ts::writeMapFile(path, image.build());
        return path;
    }

    // By map index: the table of the map filter, or nothing for a map without one.
    std::map<std::uint16_t, std::vector<std::uint32_t>> tables() const {
        std::map<std::uint16_t, std::vector<std::uint32_t>> out;
        for (const MapFilter& mf : compiled.mapFilters) {
            out[mf.map->mapIndex()] = std::vector<std::uint32_t>(mf.minimumSizes.begin(), mf.minimumSizes.end());
        }
        return out;
    }
    void compile(std::uint8_t shapes = 255) { compiled.compile(db, filter, shapes, state); }

    Database db{0};
    ExternFilter filter;
    InternFilter compiled;
    SearchState state;
    std::string pathA;
    std::string pathB;
    Map* a = nullptr;
    Map* b = nullptr;
};

using Tables = std::map<std::uint16_t, std::vector<std::uint32_t>>;

TEST_F(InternFilterTest, WithoutCodesEveryCodeOfTheShape) {
    struct Case {
        std::uint8_t shapes;
        Tables expected;
    };
    // Entries by local number, from the declarations above.
    const std::vector<Case> cases = {
        {255, {{0, {0, 0, 0, 0, 0}}, {1, {0, 0, 0}}}},
        {shapePoint, {{0, {kNo, 0, kNo, kNo, 0}}, {1, {0, kNo, 0}}}},
        {shapeLine, {{0, {0, kNo, 0, kNo, kNo}}, {1, {kNo, 0, kNo}}}},
        {shapeRing, {{0, {kNo, kNo, kNo, 0, kNo}}}},  // b has no ring code: no map filter
    };
    for (const Case& c : cases) {
        filter.advanceTime();
        compile(c.shapes);
        EXPECT_EQ(tables(), c.expected) << int(c.shapes);
        EXPECT_TRUE(compiled.allTypeCodes);
        for (const MapFilter& mf : compiled.mapFilters) {
            EXPECT_TRUE(mf.anyAccepted);
            EXPECT_FALSE(mf.anyMinimumSize);
            EXPECT_TRUE(nameRestrictionIsOpen(mf));
        }
    }
}

TEST_F(InternFilterTest, RestrictionLists) {
    struct Case {
        const char* codes;
        std::uint8_t shapes;
        Tables expected;
    };
    const std::vector<Case> cases = {
        // A code no map defines is skipped; the size lands at each map's own local number.
        {"41000001(50);41000005;41000099", 255, {{0, {k50m, kNo, kNo, kNo, 0}}, {1, {kNo, k50m, kNo}}}},
        {"41000006", 255, {{1, {kNo, kNo, 0}}}},
        {"41000098;41000099", 255, {}},
        {"", 255, {}},  // the empty code: nothing
        {"41000001;41000002", shapePoint, {{0, {kNo, 0, kNo, kNo, kNo}}, {1, {0, kNo, kNo}}}},
        // A later entry of the same code wins.
        {"41000002(50);41000002", 255, {{0, {kNo, 0, kNo, kNo, kNo}}, {1, {0, kNo, kNo}}}},
    };
    for (const Case& c : cases) {
        ExternFilter f;
        f.addTypeCodes(c.codes);
        compiled.compile(db, f, c.shapes, state);
        EXPECT_EQ(tables(), c.expected) << c.codes;
        EXPECT_FALSE(compiled.allTypeCodes);
    }
    ExternFilter sizes;
    sizes.addTypeCodes("41000001(50);41000002");
    compiled.compile(db, sizes, 255, state);
    ASSERT_EQ(compiled.mapFilters.size(), 2u);
    EXPECT_TRUE(compiled.mapFilters[0].anyMinimumSize);
    EXPECT_TRUE(compiled.mapFilters[1].anyMinimumSize);
    EXPECT_TRUE(compiled.metreUnits);
}

TEST_F(InternFilterTest, BoundariesNamedCodesAndPredicates) {
    filter.boundaryMode = 1;
    compile(shapeLine);
    EXPECT_EQ(tables(), (Tables{{0, {kNo, kNo, 0, kNo, kNo}}}));
    filter.boundaryMode = 2;
    filter.advanceTime();
    compile(shapeLine);
    EXPECT_EQ(tables(), (Tables{{0, {0, kNo, kNo, kNo, kNo}}, {1, {kNo, 0, kNo}}}));
    filter.boundaryMode = 0;
    filter.namedCodesOnly = true;
    filter.advanceTime();
    compile();
    EXPECT_EQ(tables(), (Tables{{0, {0, 0, kNo, 0, kNo}}, {1, {0, 0, kNo}}}));

    struct NotB : MapPredicate {
        const Map* rejected;
        explicit NotB(const Map* m) : rejected(m) {}
        bool accept(const Map& m) const override { return &m != rejected; }
    } notB(b);
    filter.namedCodesOnly = false;
    filter.mapPredicate = &notB;
    filter.advanceTime();
    compile();
    EXPECT_EQ(tables(), (Tables{{0, {0, 0, 0, 0, 0}}}));
    EXPECT_EQ(compiled.mapPredicate, &notB);
    // A region that meets only b's box.
    filter.mapPredicate = &MapPredicate::acceptAll();
    filter.setRegion(BoundingBoxRegion(21.0, 1.0, 22.0, 2.0));
    compile();
    EXPECT_EQ(tables(), (Tables{{1, {0, 0, 0}}}));
    EXPECT_EQ(compiled.region, filter.region);
}

TEST_F(InternFilterTest, NameTypes) {
    // Both maps have an "Ortsname" table: the codes carrying it.
    filter.nameType = com::kest::quor::base::internNameType("Ortsname");
    compile();
    EXPECT_EQ(tables(), (Tables{{0, {kNo, 0, kNo, 0, kNo}}, {1, {0, kNo, kNo}}}));
    for (const MapFilter& mf : compiled.mapFilters) {
        EXPECT_EQ(mf.nameType, filter.nameType);
        EXPECT_FALSE(nameRestrictionIsOpen(mf));
    }
    // No map has a table of this one.
    filter.nameType = com::kest::quor::base::internNameType("Nirgends");
    filter.advanceTime();
    compile();
    EXPECT_EQ(tables(), Tables{});
    EXPECT_EQ(compiled.database, &db);
}

TEST_F(InternFilterTest, NameRestrictions) {
    struct Case {
        const char* what;
        NameRecordHead head;  // reserved, table, number, extra, map index
        Tables expected;
    };
    const std::vector<Case> cases = {
        {"a's street name 1", {0, 0, 1, 0, 0}, {{0, {0, kNo, kNo, kNo, kNo}}}},
        {"a's last street name", {0, 0, 2, 0, 0}, {{0, {0, kNo, kNo, kNo, kNo}}}},
        {"b's place name 1", {0, 0, 1, 0, 1}, {{1, {0, kNo, kNo}}}},
        {"b's street name", {0, 1, 0, 0, 1}, {{1, {kNo, 0, kNo}}}},
        {"another map index", {0, 0, 1, 0, 7}, {}},
        {"the table index at the count", {0, 2, 0, 0, 0}, {}},
        {"table index -2", {0, 0xFFFFFFFEu, 0, 0, 0}, {}},
        {"the name number at the count", {0, 0, 3, 0, 0}, {}},
        {"name number -1", {0, 0, 0xFFFFFFFFu, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        filter.nameRestriction = c.head;
        filter.advanceTime();
        compile();
        EXPECT_EQ(tables(), c.expected) << c.what;
        for (const MapFilter& mf : compiled.mapFilters) {
            EXPECT_EQ(mf.name.nameType, c.head.nameType) << c.what;
            EXPECT_EQ(mf.name.nameNumber, c.head.nameNumber) << c.what;
            EXPECT_EQ(mf.name.mapIndex, c.head.mapIndex) << c.what;
            EXPECT_EQ(mf.nameType, nullptr) << c.what;
            EXPECT_FALSE(nameRestrictionIsOpen(mf));
            NameRecord same(c.head.mapIndex, c.head.nameType, c.head.nameNumber, 99);
            EXPECT_TRUE(nameRestrictionMatches(mf, same));
            NameRecord otherNumber(c.head.mapIndex, c.head.nameType, c.head.nameNumber + 1, 0);
            NameRecord otherTable(c.head.mapIndex, c.head.nameType + 1, c.head.nameNumber, 0);
            NameRecord otherMap(static_cast<std::uint16_t>(c.head.mapIndex + 1), c.head.nameType, c.head.nameNumber, 0);
            EXPECT_FALSE(nameRestrictionMatches(mf, otherNumber));
            EXPECT_FALSE(nameRestrictionMatches(mf, otherTable));
            EXPECT_FALSE(nameRestrictionMatches(mf, otherMap));
        }
    }
    // The restriction wins over a name type.
    filter.nameRestriction = {0, 0, 0, 0, 1};
    filter.nameType = com::kest::quor::base::internNameType("Strassenname");
    filter.advanceTime();
    compile();
    EXPECT_EQ(tables(), (Tables{{1, {0, kNo, kNo}}}));
    EXPECT_EQ(compiled.mapFilters[0].nameType, nullptr);
}

TEST_F(InternFilterTest, TheKeySkipsCompilingUntilSomethingMoves) {
    compile();
    EXPECT_EQ(compiled.key, (CompileKey{1, 2, 1, 0}));
    EXPECT_TRUE(compiled.isCompiledFor(db, filter));
    EXPECT_EQ(tables().size(), 2u);
    // A field changed without time: nothing is compiled.
    filter.boundaryMode = 1;
    compile(shapeLine);
    EXPECT_EQ(tables().size(), 2u);
    EXPECT_EQ(tables().at(0), (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
    filter.advanceTime();
    EXPECT_FALSE(compiled.isCompiledFor(db, filter));
    compile(shapeLine);
    EXPECT_EQ(tables(), (Tables{{0, {kNo, kNo, 0, kNo, kNo}}}));
    // A selection that changes the active maps.
    filter.boundaryMode = 0;
    db.selectMaps("nothing=selects");
    compile();
    EXPECT_EQ(tables(), Tables{});
    db.selectMaps("");
    compile();
    EXPECT_EQ(tables().size(), 2u);
    // Closing the maps.
    db.closeAllMaps();
    compile();
    EXPECT_EQ(tables(), Tables{});
    EXPECT_EQ(compiled.key.changeCounter, db.changeCounter());
}

TEST_F(InternFilterTest, ByDistanceEveryCompileRebuildsAndFarMapsAreLeftOut) {
    state.state = 4;
    state.position = lonLatToEngine(5.0, 5.0);  // inside a's box
    state.maxDistance = packedSquare(metersToEngine(1000.0));
    compile();
    EXPECT_EQ(tables().size(), 1u);
    EXPECT_EQ(tables().count(0), 1u);
    EXPECT_EQ(compiled.key, CompileKey{});
    // Without moving anything a wider distance takes effect at once.
    state.maxDistance = 0xFFFFFFFFu;
    compile();
    EXPECT_EQ(tables().size(), 2u);
    EXPECT_EQ(compiled.key, CompileKey{});
    // Back in state 0 the key is stored again.
    state.state = 0;
    compile();
    EXPECT_EQ(compiled.key, (CompileKey{1, 2, 1, 0}));
}

TEST_F(InternFilterTest, ExcludingACode) {
    compile();
    const CompileKey key = compiled.key;
    compiled.excludeTypeCode(com::kest::quor::base::TypeCode::lookup(true, "41000099"));
    EXPECT_EQ(compiled.key, key);
    compiled.excludeTypeCode(com::kest::quor::base::TypeCode::lookup(true, "41000002"));
    EXPECT_EQ(tables(), (Tables{{0, {0, kNo, 0, 0, 0}}, {1, {kNo, 0, 0}}}));
    EXPECT_EQ(compiled.key, CompileKey{});
    // The zeroed key makes the next compile rebuild from the filter.
    compile();
    EXPECT_EQ(tables(), (Tables{{0, {0, 0, 0, 0, 0}}, {1, {0, 0, 0}}}));
    // Excluding a code no map filter accepts any more changes nothing.
    ExternFilter only;
    only.addTypeCodes("41000006");
    compiled.compile(db, only, 255, state);
    const CompileKey onlyKey = compiled.key;
    compiled.excludeTypeCode(com::kest::quor::base::TypeCode::lookup(true, "41000005"));
    EXPECT_EQ(compiled.key, onlyKey);
}

TEST_F(InternFilterTest, FindMapFilterIsALowerBoundByIndex) {
    const std::string pathC = writeMap("c.kvdf", "40", "50", {{"41000007", 0, "Point", ""}}, {});
    ASSERT_EQ(db.addMap(pathC.c_str()), 2);
    Map* c = MapManager::instance().getMap(2);
    filter.addTypeCodes("41000006;41000007");
    compile();
    ASSERT_EQ(compiled.mapFilters.size(), 2u);
    // a has no filter of its own: the lower bound is b's.
    EXPECT_EQ(compiled.findMapFilter(*a), 0u);
    EXPECT_EQ(compiled.mapFilters[0].map, b);
    EXPECT_EQ(compiled.findMapFilter(*b), 0u);
    EXPECT_EQ(compiled.findMapFilter(*c), 1u);
    filter.addTypeCodes("41000001");
    compile();
    EXPECT_EQ(compiled.findMapFilter(*a), 0u);
    EXPECT_EQ(compiled.findMapFilter(*b), 1u);
    EXPECT_EQ(compiled.findMapFilter(*c), 2u);
    filter.removeTypeCode(com::kest::quor::base::TypeCode::lookup(true, "41000007"));
    compile();
    EXPECT_EQ(compiled.findMapFilter(*c), 2u);  // the count: none
}

TEST_F(InternFilterTest, PrintOfTwoMaps) {
    filter.addTypeCodes("41000001(50);41000002");
    compile();
    std::ostringstream out;
    compiled.print(out);
    EXPECT_EQ(out.str(), "InternFilter: filterSign=[1|2]\n"
                         "  " + pathA + "\n"
                         "    dirRes:1\n"
                         "    valid type codes:\n"
                         "      41000001 (0) = 28772496\n"
                         "      41000002 (1) = 0\n"
                         "name id restiction: none\n"
                         "  " + pathB + "\n"
                         "    dirRes:1\n"
                         "    valid type codes:\n"
                         "      41000002 (0) = 0\n"
                         "      41000001 (1) = 28772496\n"
                         "name id restiction: none\n");
    filter.nameRestriction = {0, 1, 0, 0, 1};
    filter.directionRestriction = 0;
    filter.advanceTime();
    compile();
    std::ostringstream named;
    compiled.print(named);
    EXPECT_EQ(named.str(), "InternFilter: filterSign=[1|3]\n"
                           "  " + pathB + "\n"
                           "    dirRes:0\n"
                           "    valid type codes:\n"
                           "      41000001 (1) = 28772496\n"
                           "name id restiction: id=[1|1|0]\n");
    filter.nameRestriction.nameType = ExternFilter::kNoNameTable;
    filter.nameType = com::kest::quor::base::internNameType("Ortsname");
    state.state = 4;
    state.maxDistance = 0xFFFFFFFFu;
    state.position = lonLatToEngine(5.0, 5.0);
    compile();
    std::ostringstream byType;
    compiled.print(byType);
    EXPECT_EQ(byType.str(), "InternFilter: filterSign=[0|0]\n"
                            "  " + pathA + "\n"
                            "    dirRes:0\n"
                            "    valid type codes:\n"
                            "      41000002 (1) = 0\n"
                            "name id restiction: name type=Ortsname\n"
                            "  " + pathB + "\n"
                            "    dirRes:0\n"
                            "    valid type codes:\n"
                            "      41000002 (0) = 0\n"
                            "name id restiction: name type=Ortsname\n");
}

}  // namespace
