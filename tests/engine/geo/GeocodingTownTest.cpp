// The geocoding fixture town reads back as its model says: both maps in one database with their
// groups, name tables and elements of every kind.
#include "support/GeocodingTownFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/access/AreaCursor.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/InternedName.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointCursor.h"
#include "engine/access/PointSearch.h"
#include "engine/access/SearchState.h"
#include "engine/base/Map.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;
using com::kest::base::KString;
using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;
using com::kest::quor::base::NameManager;

using Names = std::vector<std::pair<std::string, std::string>>;

// What a cursor shows of one element: type code, start and names.
struct Seen {
    std::string typeCode;
    ts::TilePoint start;
    Names names;
};
using SeenByRecord = std::map<std::pair<std::uint16_t, std::uint32_t>, Seen>;

std::string text(const char* s) { return s == nullptr ? "null" : s; }

class GeocodingTownTest : public ts::GeocodingTownFixture {
protected:
    // Every element of the cursor's kind in the database, its names through the model's tables.
    template <typename Cursor>
    SeenByRecord walk(const ts::GeocodingTown& town) {
        SeenByRecord out;
        Cursor c;
        c.state().state = 0;
        c.filter().compile(db, ExternFilter(), 255, c.state());
        for (c.begin(); c.current != 0; ++c) {
            const ts::RoadMapModel& m = c.mapIndex == town.town().index ? town.town() : town.village();
            Seen s{text(c.typeCode()), {c.start.x, c.start.y}, {}};
            for (c.firstName(); c.name.currentName != 0; c.nextName()) {
                const auto t = static_cast<std::size_t>(c.name.nameType);
                const auto k = static_cast<std::size_t>(c.name.nameNumber);
                EXPECT_LT(t, m.nameTypes.size());
                if (t >= m.nameTypes.size()) break;
                if (m.numeric[t]) {
                    s.names.push_back({m.nameTypes[t], std::to_string(k)});
                } else {
                    EXPECT_LT(k, m.names[t].size());
                    if (k < m.names[t].size()) s.names.push_back({m.nameTypes[t], m.names[t][k]});
                }
            }
            out[{c.mapIndex, c.current}] = s;
        }
        return out;
    }
};

TEST_F(GeocodingTownTest, BothMapsLoadWithTheirGroups) {
    const ts::GeocodingTown town = openTown();
    ASSERT_NE(town.town().index, town.village().index);
    const Map* a = MapManager::instance().getMap(town.town().index);
    const Map* b = MapManager::instance().getMap(town.village().index);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto& locales = com::kest::quor::base::localePool();
    struct Row {
        const Map* map;
        const char* key;
        const char* locale;
        const char* value;  // null: none
    };
    const Row rows[] = {
        {a, "country", nullptr, "Deutschland"}, {a, "country", "en", "Germany"},
        {a, "state", nullptr, "Bayern"},        {a, "state", "en", "Bavaria"},
        {a, "iso2", nullptr, "DE"},             {a, "iso2", "en", "DE"},  // the "DEFAULT" entry
        {b, "country", nullptr, "Deutschland"}, {b, "country", "en", "Deutschland"},
        {b, "state", nullptr, nullptr},         {b, "iso2", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        KString value;
        const bool found = com::kest::quor::base::mapGroupValue(
            row.map, InternedName(true, row.key).get(), row.locale == nullptr ? nullptr : locales.intern(row.locale), value);
        const std::string label = std::string(row.map == a ? "A " : "B ") + row.key + " " + text(row.locale);
        EXPECT_EQ(found, row.value != nullptr) << label;
        if (found && row.value != nullptr) {
            EXPECT_EQ(std::string(value), row.value) << label;
        }
    }
}

TEST_F(GeocodingTownTest, NameTablesReadBackAsModelled) {
    const ts::GeocodingTown town = openTown();
    // Written down from the town's plan, not from the model.
    const std::set<std::string> townTypes = {
        "Strassenname", "Strassennummer", "Gemeinde", "Postleitzahl (links)", "Postleitzahl (rechts)",
        "Hausnummer", "Stadtname", "Bevoelkerung", "Staat", "Land", "Landkreis", "Bebautes Gebiet",
        "Postleitzahl", "Sehenswuerdigkeit", "Name", "Gebaeude", "Bahnhofname", "Hausnummern (links)",
        "Hausnummern (rechts)"};
    const std::set<std::string> villageTypes = {"Strassenname", "Stadtname"};
    const std::set<std::string> townStreets = {
        "Hauptstra\xC3\x9F" "e", "M\xC3\xBCllerstra\xC3\x9F" "e", "Bahnhofstra\xC3\x9F" "e", "Ringstra\xC3\x9F" "e",
        "Br\xC3\xBC" "ckenweg", "Feldweg", "Marktplatz", "HAUPTSTRASSE", "Gartenweg", "Lindenweg", "Nullweg",
        "Heideweg", "Lange Gasse", "Weite Gasse", "Au", "Winkelweg"};
    for (const ts::RoadMapModel* m : {&town.town(), &town.village()}) {
        SCOPED_TRACE(m->name);
        const Map* map = MapManager::instance().getMap(m->index);
        ASSERT_NE(map, nullptr);
        const NameManager& names = map->names();
        ASSERT_EQ(names.tableCount(), m->nameTypes.size());
        EXPECT_EQ(std::set<std::string>(m->nameTypes.begin(), m->nameTypes.end()), m == &town.town() ? townTypes : villageTypes);
        for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
            const auto& table = names.table(t);
            EXPECT_EQ(text(table.typeName()), m->nameTypes[t]);
            KString value;
            if (m->numeric[t]) {
                EXPECT_EQ(NameManager::nameKind(table), com::kest::quor::base::nameKindUnsigned);
                ASSERT_TRUE(NameManager::getName(table, 25000, value));
                EXPECT_EQ(value, "25000");
                continue;
            }
            ASSERT_EQ(table.nameCount(), m->names[t].size()) << m->nameTypes[t];
            for (std::uint32_t k = 0; k < table.nameCount(); ++k) {
                ASSERT_TRUE(NameManager::getName(table, k, value));
                EXPECT_EQ(std::string(value), m->names[t][k]);
            }
            if (m->nameTypes[t] == "Strassenname" && m == &town.town()) {
                EXPECT_EQ(std::set<std::string>(m->names[t].begin(), m->names[t].end()), townStreets);
            }
        }
    }
    EXPECT_EQ(std::count(town.town().numeric.begin(), town.town().numeric.end(), true), 1);

    // The range name types are declared as Hauptstraße's left and right house-number ranges.
    using com::kest::quor::base::NameTypeEntry;
    const NameTypeEntry& left = **NameTypeEntry::get(com::kest::quor::base::internNameType(ts::kLeftRangeType));
    const NameTypeEntry& right = **NameTypeEntry::get(com::kest::quor::base::internNameType(ts::kRightRangeType));
    EXPECT_EQ(left.leftHouseNumbers, 1u);
    EXPECT_EQ(left.rightHouseNumbers, 0u);
    EXPECT_EQ(right.rightHouseNumbers, 1u);
    EXPECT_EQ(right.leftHouseNumbers, 0u);
    const Names& first = town.town().elements[0].names;
    const Names& second = town.town().elements[1].names;
    EXPECT_NE(std::find(first.begin(), first.end(), std::make_pair(std::string(ts::kLeftRangeType), std::string("1,,11"))),
              first.end());
    EXPECT_NE(std::find(second.begin(), second.end(), std::make_pair(std::string(ts::kRightRangeType), std::string("12,14,16"))),
              second.end());
}

TEST_F(GeocodingTownTest, ElementsOfEveryKindAsModelled) {
    const ts::GeocodingTown town = openTown();
    SeenByRecord expectedEdges, expectedAreas, expectedPoints;
    for (const ts::RoadMapModel* m : {&town.town(), &town.village()}) {
        for (const ts::RoadElementModel& e : m->elements) {
            expectedEdges[{m->index, e.recordAddress}] = Seen{e.typeCode, m->nodes.at(e.nodes.front()), e.names};
        }
        for (const ts::RoomModel& r : m->rooms) {
            expectedAreas[{m->index, r.recordAddress}] = Seen{r.typeCode, m->nodes.at(r.ring.front()), r.names};
        }
        for (const ts::PoiModel& p : m->pois) expectedPoints[{m->index, p.recordAddress}] = Seen{p.typeCode, p.position, p.names};
    }
    const auto same = [](const SeenByRecord& got, const SeenByRecord& expected, const char* kind) {
        ASSERT_EQ(got.size(), expected.size()) << kind;
        for (const auto& [id, e] : expected) {
            const auto it = got.find(id);
            ASSERT_NE(it, got.end()) << kind << " " << id.second;
            EXPECT_EQ(it->second.typeCode, e.typeCode) << kind << " " << id.second;
            EXPECT_EQ(it->second.start, e.start) << kind << " " << id.second;
            EXPECT_EQ(it->second.names, e.names) << kind << " " << id.second;
        }
    };
    same(walk<EdgeCursor>(town), expectedEdges, "edge");
    same(walk<AreaCursor>(town), expectedAreas, "area");
    same(walk<PointCursor>(town), expectedPoints, "point");

    // Counted from the plan: eighteen streets (seven of them the pass cases) and the path Y-Z,
    // fifteen areas and twenty-seven points in A; one each in B.
    EXPECT_EQ(town.town().elements.size(), 19u);
    EXPECT_EQ(town.town().rooms.size(), 15u);
    EXPECT_EQ(town.town().pois.size(), 27u);
    EXPECT_EQ(town.village().elements.size(), 1u);
    EXPECT_EQ(town.village().rooms.size(), 0u);
    EXPECT_EQ(town.village().pois.size(), 1u);
}

// Per text table and name of a map: the record addresses of the elements, areas and points that
// carry it, worked out from the model's elements (not from the writer's lists), ascending.
std::map<std::pair<std::string, std::string>, std::vector<std::uint32_t>> bearers(const ts::RoadMapModel& m) {
    std::map<std::pair<std::string, std::string>, std::vector<std::uint32_t>> out;
    const auto add = [&](const Names& names, std::uint32_t address) {
        for (const auto& name : names) out[name].push_back(address);
    };
    for (const ts::RoadElementModel& e : m.elements) add(e.names, e.recordAddress);
    for (const ts::RoomModel& r : m.rooms) add(r.names, r.recordAddress);
    for (const ts::PoiModel& p : m.pois) add(p.names, p.recordAddress);
    for (auto& [name, list] : out) std::sort(list.begin(), list.end());
    return out;
}

// The name-to-feature index of both maps, read through the engine's name records: every name of
// every text table lists the record addresses of its bearers; numeric tables have no lists.
TEST_F(GeocodingTownTest, NameFeatureListsAsModelled) {
    const ts::GeocodingTown town = openTown();
    for (const ts::RoadMapModel* m : {&town.town(), &town.village()}) {
        SCOPED_TRACE(m->name);
        const Map* map = MapManager::instance().getMap(m->index);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->header().nameFeatureIndex, 1u);
        const auto expected = bearers(*m);
        ASSERT_EQ(m->nameFeatures.size(), m->nameTypes.size());
        std::size_t listed = 0;
        for (std::uint32_t t = 0; t < m->nameTypes.size(); ++t) {
            const auto& table = map->names().table(t);
            if (m->numeric[t]) {
                EXPECT_EQ(table.nameFeatureIndex.get(), nullptr) << m->nameTypes[t];
                EXPECT_TRUE(m->nameFeatures[t].empty());
                continue;
            }
            ASSERT_NE(table.nameFeatureIndex.get(), nullptr) << m->nameTypes[t];
            ASSERT_EQ(m->nameFeatures[t].size(), m->names[t].size());
            for (std::uint32_t k = 0; k < m->names[t].size(); ++k) {
                const std::string label = m->nameTypes[t] + " " + m->names[t][k];
                NameRecord record(m->index, t, k, 0);
                ASSERT_TRUE(record.attach(map->names())) << label;
                SearchState state;
                state.beginNameFeatures(record.featuresBegin(), record.featuresEnd(), m->index);
                std::vector<std::uint32_t> read;
                for (const ElementId& id : state.nameFeatures) {
                    EXPECT_EQ(id.mapIndex(), m->index) << label;
                    read.push_back(id.number);
                }
                const auto want = expected.find({m->nameTypes[t], m->names[t][k]});
                ASSERT_NE(want, expected.end()) << label;
                EXPECT_EQ(read, want->second) << label;
                EXPECT_EQ(m->nameFeatures[t][k], want->second) << label;
                listed += read.size();
            }
        }
        EXPECT_GT(listed, 0u);
    }

    // Counted from the plan: Hauptstraße is borne by its two elements, seven house-number points
    // and the building; "Neustadt" as "Gemeinde" by those elements and the municipality area; as
    // "Stadtname" by the town point and the built-up area; Dorfstraße by its one element.
    const auto count = [](const ts::RoadMapModel& m, const std::string& type, const std::string& text) {
        for (std::size_t t = 0; t < m.nameTypes.size(); ++t) {
            if (m.nameTypes[t] != type) continue;
            const auto k = std::find(m.names[t].begin(), m.names[t].end(), text);
            if (k != m.names[t].end()) return m.nameFeatures[t][static_cast<std::size_t>(k - m.names[t].begin())].size();
        }
        return std::size_t{1000};
    };
    EXPECT_EQ(count(town.town(), "Strassenname", "Hauptstra\xC3\x9F" "e"), 10u);
    EXPECT_EQ(count(town.town(), "Strassenname", "HAUPTSTRASSE"), 1u);
    EXPECT_EQ(count(town.town(), "Gemeinde", "Neustadt"), 3u);
    EXPECT_EQ(count(town.town(), "Stadtname", "Neustadt"), 2u);
    EXPECT_EQ(count(town.town(), "Hausnummer", "5"), 2u);
    EXPECT_EQ(count(town.village(), "Strassenname", "Dorfstra\xC3\x9F" "e"), 1u);
}

// A point search restricted to one name walks its list: of "Neustadt" as "Stadtname" (the town
// point and the built-up area) only the point is found.
TEST_F(GeocodingTownTest, PointSearchOverANameFindsItsPoints) {
    const ts::GeocodingTown town = openTown();
    const ts::RoadMapModel& a = town.town();
    const auto t = static_cast<std::uint32_t>(std::find(a.nameTypes.begin(), a.nameTypes.end(), "Stadtname") - a.nameTypes.begin());
    ASSERT_LT(t, a.nameTypes.size());
    const auto k = static_cast<std::uint32_t>(std::find(a.names[t].begin(), a.names[t].end(), "Neustadt") - a.names[t].begin());
    ASSERT_LT(k, a.names[t].size());
    const ts::PoiModel* point = town.poi(a, "71010830", "Stadtname", "Neustadt");
    ASSERT_NE(point, nullptr);
    ExternFilter f;
    f.nameRestriction = NameRecordHead{0, t, k, 0, a.index};
    PointSearch s;
    std::vector<std::uint32_t> found;
    for (bool ok = s.begin(db, f); ok && found.size() < 100; ok = s.valid != 0) {
        EXPECT_EQ(s.cursor.mapIndex, a.index);
        found.push_back(s.cursor.current);
        s.next();
    }
    EXPECT_EQ(found, std::vector<std::uint32_t>{point->recordAddress});
}

// The plan's geometry as the geocoder cases rely on it.
TEST_F(GeocodingTownTest, PlanGeometry) {
    const ts::GeocodingTown town = openTown();
    const ts::RoadMapModel& a = town.town();
    const auto& n = a.nodes;
    // Hauptstraße: two elements over four nodes, three node records; the crossings share nodes.
    ASSERT_EQ(a.elements[0].nodes, (std::vector<std::string>{"A", "C", "D"}));
    ASSERT_EQ(a.elements[1].nodes, (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(a.elements[0].segments.size() + a.elements[1].segments.size(), 3u);
    EXPECT_EQ(a.elements[2].nodes[1], "C");
    EXPECT_EQ(a.elements[3].nodes[1], "D");
    EXPECT_EQ(a.elements[4].nodes.front(), "A");
    EXPECT_EQ(a.elements[4].nodes.back(), "E");
    // Brückenweg crosses D-E between its ends, sharing no node.
    EXPECT_LT(n.at("D").x, n.at("W").x);
    EXPECT_LT(n.at("W").x, n.at("E").x);
    EXPECT_EQ(n.at("W").x, n.at("X").x);
    EXPECT_GT(n.at("W").y, n.at("D").y);
    EXPECT_LT(n.at("X").y, n.at("D").y);
    EXPECT_EQ(n.at("D").y, n.at("E").y);
    // 50 m per cell; the shift helper in the builder's units (each axis rounded once per position).
    const struct {
        const char* from;
        const char* to;
        double east, north;
    } steps[] = {{"A", "C", 200, 0}, {"C", "M", 0, 100}, {"C", "house4", 5, -50}, {"A", "stgeorgen", -3100, 0}};
    for (const auto& s : steps) {
        const ts::TilePoint p = town.shifted(n.at(s.from), s.east, s.north);
        EXPECT_LE(std::abs(static_cast<std::int64_t>(p.x) - n.at(s.to).x), 1) << s.to;
        EXPECT_LE(std::abs(static_cast<std::int64_t>(p.y) - n.at(s.to).y), 1) << s.to;
    }
    // Postcode points 500 m apart north to south, both inside the strip where the postcode areas overlap.
    const ts::PoiModel* north = town.poi(a, ts::kPostcodePointCode, "Postleitzahl", "12345");
    const ts::PoiModel* south = town.poi(a, ts::kPostcodePointCode, "Postleitzahl", "12346");
    ASSERT_NE(north, nullptr);
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(north->position.x, south->position.x);
    EXPECT_LE(std::abs(static_cast<std::int64_t>(town.shifted(south->position, 0, 500).y) - north->position.y), 1);
    const ts::RoomModel* west = town.area(a, "71011100", "Postleitzahl", "12345");
    const ts::RoomModel* east = town.area(a, "71011100", "Postleitzahl", "12346");
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_LT(n.at(east->ring[0]).x, north->position.x);  // the east area's west side
    EXPECT_GT(n.at(west->ring[1]).x, north->position.x);  // the west area's east side
    // Two "5" at different places; the village 8 km east.
    std::vector<ts::TilePoint> fives;
    for (const ts::PoiModel& p : a.pois) {
        if (p.names.size() == 2 && p.names[1] == std::make_pair(std::string("Hausnummer"), std::string("5"))) fives.push_back(p.position);
    }
    ASSERT_EQ(fives.size(), 2u);
    EXPECT_NE(fives[0], fives[1]);
    EXPECT_LE(std::abs(static_cast<std::int64_t>(town.shifted(n.at("A"), 7900, 0).x) - town.village().nodes.at("P").x), 1);
}

}  // namespace

namespace {

std::size_t walkedCount(Database& db, int kind) {
    std::size_t n = 0;
    const auto count = [&](auto& c) {
        c.state().state = 0;
        c.filter().compile(db, ExternFilter(), 255, c.state());
        for (c.begin(); c.current != 0; ++c) ++n;
    };
    if (kind == 0) {
        EdgeCursor c;
        count(c);
    } else if (kind == 1) {
        AreaCursor c;
        count(c);
    } else {
        PointCursor c;
        count(c);
    }
    return n;
}

// The benchmark variant: counts worked out from its description, its tables and every kind read
// back.
TEST(LargeGeocodingTown, WrittenAndReadBack) {
    ts::TempDir dir;
    const ts::LargeGeocodingTown large = ts::writeLargeGeocodingTown(dir);
    // 159 rows and 159 columns of 158 segments, 16 streets of ten segments on each line; 40 house
    // numbers per row (segments 0, 4, ..., 156), 8 x 8 settlements, 64 postcode areas.
    EXPECT_EQ(large.grid.segmentCount(), 2u * 159u * 158u);
    EXPECT_EQ(2u * 159u * 16u, ts::kLargeTownStreets);
    EXPECT_EQ(large.content.points.size(), 159u * 40u + 64u + ts::kLargeTownPois);
    EXPECT_EQ(large.content.areas.size(), 64u);
    EXPECT_EQ(large.grid.street(0, large.content), large.content.streetNames[0]);
    EXPECT_EQ(large.grid.street(10, large.content), large.content.streetNames[1]);
    EXPECT_EQ(large.grid.street(158, large.content), large.content.streetNames[16]);
    EXPECT_EQ(large.grid.street(159 * 158, large.content), large.content.streetNames[159 * 16]);

    Database db{0};
    const std::int32_t index = db.addMap(large.grid.path.c_str());
    ASSERT_GE(index, 0);
    const Map* map = MapManager::instance().getMap(static_cast<std::uint32_t>(index));
    ASSERT_NE(map, nullptr);
    const NameManager& names = map->names();
    ASSERT_EQ(names.tableCount(), large.grid.nameTypes.size());
    KString value;
    for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
        EXPECT_EQ(text(names.table(t).typeName()), large.grid.nameTypes[t]);
        ASSERT_EQ(names.table(t).nameCount(), large.grid.names[t].size());
        for (std::uint32_t k = 0; k < names.table(t).nameCount(); k += 97) {
            ASSERT_TRUE(NameManager::getName(names.table(t), k, value));
            EXPECT_EQ(std::string(value), large.grid.names[t][k]);
        }
    }
    const std::set<std::string> streets(large.content.streetNames.begin(), large.content.streetNames.end());
    const auto t = std::find(large.grid.nameTypes.begin(), large.grid.nameTypes.end(), "Strassenname");
    ASSERT_NE(t, large.grid.nameTypes.end());
    EXPECT_EQ(large.grid.names[static_cast<std::size_t>(t - large.grid.nameTypes.begin())].size(), streets.size());
    EXPECT_EQ(walkedCount(db, 0), large.grid.segmentCount());
    EXPECT_EQ(walkedCount(db, 1), large.content.areas.size());
    EXPECT_EQ(walkedCount(db, 2), large.content.points.size());
}

}  // namespace

// Map C comes only on request, third, with its own groups and names, 150 km east of A.
TEST_F(GeocodingTownTest, MapCOnRequestAfterAAndB) {
    const ts::GeocodingTown town = openTown(true);
    ASSERT_EQ(town.maps.maps.size(), 3u);
    const ts::RoadMapModel& c = town.farVillage();
    EXPECT_EQ(c.name, "C");
    EXPECT_EQ(town.town().index, 0u);
    EXPECT_EQ(town.village().index, 1u);
    const Map* map = MapManager::instance().getMap(c.index);
    ASSERT_NE(map, nullptr);
    const struct {
        const char* key;
        const char* value;
    } groups[] = {{"country", "Deutschland"}, {"state", "Thueringen"}};
    for (const auto& g : groups) {
        KString value;
        ASSERT_TRUE(com::kest::quor::base::mapGroupValue(map, InternedName(true, g.key).get(), nullptr, value)) << g.key;
        EXPECT_EQ(std::string(value), g.value);
    }
    // Written down from the plan: the street, four points and the two areas, and the structured
    // entry's seven places, six areas, eight points and seventeen streets.
    ASSERT_EQ(c.elements.size(), 18u);
    EXPECT_EQ(c.rooms.size(), 8u);
    EXPECT_EQ(c.pois.size(), 19u);
    EXPECT_NE(town.poi(c, "71010860", "Stadtname", "Ostheim"), nullptr);
    EXPECT_NE(town.area(c, "71010200", "Land", "Thueringen"), nullptr);
    const ts::PoiModel* far = town.poi(c, ts::kPostcodePointCode, "Postleitzahl", "12345");
    const ts::PoiModel* near = town.poi(town.town(), ts::kPostcodePointCode, "Postleitzahl", "12345");
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    // Positions on the plan round once from the anchor, onPlan twice: one unit apart at most.
    const auto near1 = [](const ts::TilePoint& a, const ts::TilePoint& b) {
        return std::llabs(std::int64_t{a.x} - b.x) <= 1 && std::llabs(std::int64_t{a.y} - b.y) <= 1;
    };
    EXPECT_TRUE(near1(far->position, town.onPlan(150000, 500)));
    // 50 km between the two 98765 points.
    std::vector<ts::TilePoint> pair;
    for (const ts::PoiModel& p : c.pois) {
        if (std::find(p.names.begin(), p.names.end(), std::make_pair(std::string("Postleitzahl"), std::string("98765"))) !=
            p.names.end()) {
            pair.push_back(p.position);
        }
    }
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_TRUE(near1(pair[0], town.onPlan(130000, 300)));
    EXPECT_TRUE(near1(pair[1], town.onPlan(180000, 300)));

    // Without the request only A and B are written.
    const ts::TempDir other;
    const ts::GeocodingTown two = ts::writeGeocodingTown(other);
    EXPECT_EQ(two.maps.maps.size(), 2u);
}
