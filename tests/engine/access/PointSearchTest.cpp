// The point search on the common search core: the next scheme and its flags, the single-element
// and name-feature states, predicates, the ordered begin's state and radius, and the point
// acceptance test with its cross-order shortcut. Expected values come from the writer's model and
// the rules of the search, never from the search itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/PoiFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "support/RandomTileMap.h"

namespace searchtest {
namespace {

using Visit = std::pair<std::uint16_t, std::uint64_t>;  // map index, record address

ts::Poi poi(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::vector<ts::NameEntry> names = {}) {
    return ts::poiAt(type, x, y, std::move(names));
}

// Points of types 0 to 3 in the root and in children 0 and 3; names from table 0.
MapSpec pointMap(std::uint32_t shift) {
    MapSpec s;
    s.format = searchFormat();
    s.root.pois = {poi(0, 100 + shift, 100, {{0, 1}}), poi(2, 200 + shift, 200, {{0, 2}}),
                   poi(1, 300 + shift, 300, {{0, 0}, {0, 2}})};
    s.root.child(0).pois = {poi(1, 10 + shift, 10, {{0, 2}}), poi(0, 20 + shift, 20, {{0, 4}})};
    s.root.child(3).pois = {poi(3, 30 + shift, 30), poi(0, 40 + shift, 40, {{0, 2}, {0, 3}})};
    return s;
}

ExternFilter typesFilter(const std::string& codes) {
    ExternFilter f;
    f.addTypeCodes(codes);
    return f;
}

class PointSearches : public SearchMaps {
protected:
    // The points of the wanted types in walk order: maps by index, tiles in writing order.
    std::vector<Visit> expected(const std::vector<std::pair<AddedMap, MapSpec>>& maps, const std::set<std::uint32_t>& types) {
        std::vector<Visit> out;
        for (const auto& [added, spec] : maps) {
            const std::vector<const ts::TileSpec*> specs = ts::tilesInWritingOrder(spec.root);
            for (std::size_t t = 0; t < specs.size(); ++t) {
                for (std::size_t i = 0; i < specs[t]->pois.size(); ++i) {
                    if (types.count(specs[t]->pois[i].type) != 0) {
                        out.emplace_back(added.index, added.model.tiles[t].pois[i].recordAddress);
                    }
                }
            }
        }
        return out;
    }
    // Every result from the begin on; next throws once the search is not valid.
    static std::vector<Visit> results(PointSearch& s, bool begun) {
        std::vector<Visit> out;
        for (bool ok = begun; ok && out.size() < 1000; ok = s.valid != 0) {
            out.emplace_back(s.cursor.mapIndex, s.cursor.current);
            s.next();
        }
        return out;
    }
};

TEST_F(PointSearches, PlainScanGivesTheAcceptedPointsInWalkOrder) {
    std::vector<std::pair<AddedMap, MapSpec>> maps;
    for (std::uint32_t shift : {0u, 7u}) {
        MapSpec spec = pointMap(shift);
        maps.emplace_back(add(spec), spec);
    }
    ASSERT_LT(maps[0].first.index, maps[1].first.index);
    PointSearch s;
    const ExternFilter f = typesFilter(typeCode(0) + ";" + typeCode(1));
    const std::vector<Visit> want = expected(maps, {0, 1});
    ASSERT_EQ(want.size(), 10u);
    EXPECT_EQ(results(s, s.begin(db, f)), want);
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(s.valid, 0);
    try {
        s.next();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "feature iterator is not valid! (++)");
    }
    // A second engine begin starts again, running or not; a stop leaves valid alone.
    ASSERT_TRUE(s.begin(db, f));
    s.next();
    ASSERT_TRUE(s.begin(db, f));
    EXPECT_EQ(results(s, true), want);
    // Every type, the empty one included, comes with a filter that restricts none.
    EXPECT_EQ(results(s, s.begin(db, ExternFilter())), expected(maps, {0, 1, 2, 3}));
}

TEST_F(PointSearches, FlagsAfterEachStep) {
    MapSpec spec = pointMap(0);
    spec.featureIndex = true;
    spec.features = {{"Aach", {}}, {"Bern", {{0, 0}}}};
    const AddedMap m = add(spec);
    const ExternFilter types = typesFilter(typeCode(0) + ";" + typeCode(1));
    // Type 3 is declared but no point of the filter's types lies where the region is.
    ExternFilter none = typesFilter(typeCode(3));
    none.setRegion(BoundingBoxRegion::withCorners(true, Position{0x80000000u, 0x80000000u}, Position{0x80000010u, 0x80000010u}));
    ExternFilter noMap = typesFilter("99999999");
    ExternFilter otherMap;
    otherMap.nameRestriction = NameRecordHead{0, 0, 1, 0, static_cast<std::uint16_t>(m.index + 5)};
    ExternFilter oneName;
    oneName.nameRestriction = NameRecordHead{0, 0, 1, 0, m.index};

    struct Case {
        const char* what;
        std::function<void(PointSearch&)> run;
        std::uint8_t running;
        std::uint8_t valid;
    };
    const Case cases[] = {
        {"created", [](PointSearch&) {}, 0, 0},
        {"begun with a first result", [&](PointSearch& s) { s.begin(db, types); }, 1, 1},
        {"begun without a first result", [&](PointSearch& s) { s.begin(db, none); }, 1, 0},
        {"a filter that selects no map", [&](PointSearch& s) { s.begin(db, noMap); }, 1, 0},
        {"a name filter whose map is not selected", [&](PointSearch& s) { s.begin(db, otherMap); }, 0, 0},
        {"after the last result",
         [&](PointSearch& s) {
             for (bool ok = s.begin(db, types); ok; ok = s.valid != 0) s.next();
         },
         1, 0},
        {"after a name's last feature",
         [&](PointSearch& s) {
             ASSERT_TRUE(s.begin(db, oneName));
             s.next();
         },
         0, 0},
        {"stopped while valid",
         [&](PointSearch& s) {
             s.begin(db, types);
             s.stop();
         },
         0, 1},
    };
    for (const Case& c : cases) {
        PointSearch s;
        c.run(s);
        EXPECT_EQ(s.running, c.running) << c.what;
        EXPECT_EQ(s.valid, c.valid) << c.what;
    }
    PointSearch s;
    EXPECT_EQ(s.cursor.state().state, 6);
    EXPECT_EQ(s.predicate, nullptr);
    // A stop leaves the restart marker and no tile.
    ASSERT_TRUE(s.begin(db, types));
    s.stop();
    EXPECT_EQ(s.cursor.current, 0u);
    EXPECT_EQ(s.cursor.next, 1u);
    EXPECT_FALSE(s.cursor.hasTile());
}

TEST_F(PointSearches, SingleElementState) {
    const MapSpec spec = pointMap(0);
    const AddedMap m = add(spec);
    const std::uint64_t target = m.model.tiles[1].pois[1].recordAddress;
    PointSearch s;
    s.cursor.state().state = 2;
    s.cursor.state().element = ElementId{0, static_cast<std::uint32_t>(target), m.index};
    ASSERT_TRUE(s.begin(db, ExternFilter()));
    EXPECT_EQ(s.cursor.current, target);
    EXPECT_EQ(s.cursor.start.x, m.model.tiles[1].pois[1].start.x);
    s.next();
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(s.running, 1);
    // An address between two records, and one past the tile's last record: nothing.
    for (std::uint64_t miss : {target - 1, m.model.tiles[1].pois[1].recordAddress + 3}) {
        s.cursor.state().state = 2;
        s.cursor.state().element = ElementId{0, static_cast<std::uint32_t>(miss), m.index};
        EXPECT_FALSE(s.begin(db, ExternFilter())) << miss;
    }
    // A type the filter rejects is not found either.
    s.cursor.state().state = 2;
    s.cursor.state().element = ElementId{0, static_cast<std::uint32_t>(m.model.tiles[0].pois[1].recordAddress), m.index};
    EXPECT_FALSE(s.begin(db, typesFilter(typeCode(0))));
    EXPECT_TRUE(s.begin(db, typesFilter(typeCode(2))));
}

TEST_F(PointSearches, NameFeaturesInIndexOrder) {
    MapSpec spec = pointMap(0);
    spec.featureIndex = true;
    // Chur lists a point of type 2, which the filter below rejects, among accepted ones.
    spec.features = {{"Aach", {}}, {"Chur", {{2, 1}, {0, 1}, {1, 0}, {0, 2}}}};
    const AddedMap m = add(spec);
    auto address = [&](std::size_t t, std::size_t i) { return m.model.tiles[t].pois[i].recordAddress; };
    ExternFilter f = typesFilter(typeCode(0) + ";" + typeCode(1));
    f.nameRestriction = NameRecordHead{0, 0, 2, 0, m.index};
    PointSearch s;
    s.cursor.state().state = 4;  // a name restriction turns any state into the name's walk
    const std::vector<Visit> want{{m.index, address(2, 1)}, {m.index, address(1, 0)}, {m.index, address(0, 2)}};
    EXPECT_EQ(results(s, s.begin(db, f)), want);
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.cursor.state().state, 3);
    EXPECT_TRUE(s.cursor.state().nameFeatures.empty());

    // A name without features: nothing, and running clear at once.
    f.nameRestriction.nameNumber = 0;
    f.advanceTime();
    EXPECT_FALSE(s.begin(db, f));
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.cursor.state().element.number, 0u);
    // A name number the table does not have: the state stays and the filter selects no map.
    s.cursor.state().state = 0;
    f.nameRestriction.nameNumber = 40;
    f.advanceTime();
    EXPECT_FALSE(s.begin(db, f));
    EXPECT_EQ(s.cursor.state().state, 0);
    EXPECT_EQ(s.running, 1);
}

class RejectSome : public SearchPredicate<PointSearch> {
public:
    RejectSome(std::set<std::uint64_t> rejected, bool admits) : rejected_(std::move(rejected)), admits_(admits) {}
    bool accept(PointSearch& s) override { return rejected_.count(s.cursor.current) == 0; }
    bool admit() override {
        ++admitted;
        return admits_;
    }
    int admitted = 0;

private:
    std::set<std::uint64_t> rejected_;
    bool admits_;
};

TEST_F(PointSearches, PredicatesAdmitAndAccept) {
    const MapSpec spec = pointMap(0);
    const AddedMap m = add(spec);
    std::vector<std::pair<AddedMap, MapSpec>> maps{{m, spec}};
    const std::vector<Visit> all = expected(maps, {0, 1, 2, 3});
    PointSearch s;
    auto closed = std::make_shared<RejectSome>(std::set<std::uint64_t>{}, false);
    s.predicate = closed;
    EXPECT_FALSE(s.begin(db, ExternFilter()));
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(closed->admitted, 1);

    const std::set<std::uint64_t> rejected{all[0].second, all[3].second, all.back().second};
    s.predicate = std::make_shared<RejectSome>(rejected, true);
    std::vector<Visit> want;
    for (const Visit& v : all) {
        if (rejected.count(v.second) == 0) want.push_back(v);
    }
    EXPECT_EQ(results(s, s.begin(db, ExternFilter())), want);
}

TEST_F(PointSearches, OrderedBeginSetsTheState) {
    const Position p{0x80001000u, 0x80002000u};
    struct Case {
        const char* what;
        double radius;
        bool area;
        Position position;
        std::int32_t state;
        PackedDistance maxDistance;
    };
    // 1000 m: metersToEngine gives 107282 units, halved 4 times to 6705; 6705^2 + (4 << 27).
    const Case cases[] = {
        {"1000 m", 1000.0, false, p, 4, 0x22ADFD61u},
        {"no limit", 1e10, false, p, 4, 0xFFFFFFFFu},
        {"just below no limit", 9999999999.0, false, p, 4, 0x98000000u + 8191u * 8191u},
        {"negative", -3.0, false, p, 4, 0},
        {"NaN", std::nan(""), false, p, 4, 0},
        {"area at radius 0", 0.0, true, p, 1, 0},
        {"area at 1000 m", 1000.0, true, p, 4, 0x22ADFD61u},
        {"invalid position", 1000.0, false, Position::invalid, 2, 77},
    };
    for (const Case& c : cases) {
        auto check = [&](auto& s) {
            SearchState& st = s.cursor.state();
            st.state = 2;
            st.maxDistance = 77;
            st.element = ElementId{3, 4, 5};
            st.excludeReverse = 1;
            s.beginOrderedByDistance(db, ExternFilter(), c.position, c.radius, 1);
            EXPECT_EQ(st.state, c.state) << c.what;
            EXPECT_EQ(st.maxDistance, c.maxDistance) << c.what;
            if (c.position == Position::invalid) {
                EXPECT_EQ(st.element.number, 4u) << c.what;
                EXPECT_EQ(st.onePerTypeCode, 0) << c.what;
                return;
            }
            EXPECT_EQ(st.position, c.position) << c.what;
            EXPECT_EQ(st.element.number, 0u) << c.what;
            EXPECT_EQ(st.element.mapIndex(), 0u) << c.what;
            EXPECT_EQ(st.onePerTypeCode, 1) << c.what;
            EXPECT_EQ(st.excludeReverse, c.state == 1 ? 0 : 1) << c.what;
        };
        if (c.area) {
            PolygonSearch s;
            check(s);
        } else {
            PointSearch s;
            check(s);
        }
    }
}

TEST_F(PointSearches, OrderedRunsWithinTheRadius) {
    // Points east and north of the query at distances chosen away from both radii.
    MapSpec spec;
    spec.format = searchFormat();
    const std::uint32_t cx = 4000;
    const std::uint32_t cy = 4000;
    const std::vector<std::pair<std::int32_t, std::int32_t>> offsets{
        {0, 0}, {500, 0}, {1500, 0}, {0, 1000}, {3000, 0}, {6000, 0}, {0, 4500}, {7500, 0}, {0, 5600}, {20000, 0}};
    for (const auto& [dx, dy] : offsets) spec.root.pois.push_back(poi(0, cx + dx, cy + dy));
    spec.root.child(1).pois = {poi(0, 3, 3)};
    const AddedMap m = add(spec);
    const ts::TilePoint query = m.model.tiles[0].pois[0].start;  // the model's position of the first point
    const Position at{query.x, query.y};
    for (double radius : {250.0, 1000.0}) {
        std::set<std::uint64_t> want;
        const PackedDistance limit = packedSquare(metersToEngine(radius));
        for (const ts::TileModel& t : m.model.tiles) {
            for (const ts::ElementModel& e : t.pois) {
                const Position q{e.start.x, e.start.y};
                const PackedDistance d = packedDistanceAdd(packedDistanceX(q, at), packedDistanceY(q, at));
                // No point lies within 10 m of the radius.
                EXPECT_GT(std::abs(queueDistanceMeters(d) - radius), 10.0) << radius;
                if (d <= limit) want.insert(e.recordAddress);
            }
        }
        ASSERT_GE(want.size(), radius < 500 ? 3u : 6u);
        PointSearch s;
        std::set<std::uint64_t> got;
        for (bool ok = s.beginOrderedByDistance(db, ExternFilter(), at, radius, 0); ok; ok = s.valid != 0) {
            got.insert(s.cursor.current);
            s.next();
        }
        EXPECT_EQ(got, want) << radius;
    }
}

TEST_F(PointSearches, AcceptanceByPositionSizeAndRegion) {
    MapSpec spec = pointMap(0);
    const AddedMap m = add(spec);
    const ts::ElementModel& second = m.model.tiles[0].pois[2];
    const Position at{second.start.x, second.start.y};
    // State 1: only the exact position; a unit away finds nothing.
    for (const auto& [where, found] : std::vector<std::pair<Position, bool>>{
             {at, true}, {Position{at.x + 1, at.y}, false}, {Position{at.x, at.y - 1}, false}}) {
        PointSearch s;
        s.cursor.state().state = 1;
        s.cursor.state().position = where;
        ASSERT_EQ(s.begin(db, ExternFilter()), found) << where.x;
        if (found) {
            EXPECT_EQ(s.cursor.current, second.recordAddress);
            s.next();
            EXPECT_EQ(s.valid, 0);
        }
    }
    // A minimum size of any amount keeps the type out.
    ExternFilter sized;
    sized.addTypeCode(com::kest::quor::base::TypeCode::lookup(true, typeCode(1).c_str(), 8), 5.0);
    sized.addTypeCode(com::kest::quor::base::TypeCode::lookup(true, typeCode(0).c_str(), 8), 0.0);
    std::vector<std::pair<AddedMap, MapSpec>> maps{{m, spec}};
    PointSearch s;
    EXPECT_EQ(results(s, s.begin(db, sized)), expected(maps, {0}));
    // A region holding the root's last point alone: the two before it are passed over without
    // ending the tile, and no point of the children lies in it.
    ExternFilter region;
    region.setRegion(BoundingBoxRegion::withCorners(true, at, at));
    EXPECT_EQ(results(s, s.begin(db, region)), (std::vector<Visit>{{m.index, second.recordAddress}}));
}

// Three points of one tile: the first outside the region near the centre, the second outside,
// the third inside. Stored in this order in a map of cross order, the second point meets the
// first one's narrow band, which misses the region, and the tile ends before the third.
TEST_F(PointSearches, CrossOrderEndsTheTile) {
    for (bool cross : {false, true}) {
        MapSpec spec;
        spec.format = searchFormat();
        // The root's centre lies 2^19 coordinate units from its corner; the region is far off it.
        const std::uint32_t c = 1u << 19;
        spec.root.pois = {poi(0, c + 2, c + 3), poi(0, c + 90000, c + 60000), poi(0, c + 200000, c + 250000)};
        if (cross) spec.extra = {{"Order.poi", "cross"}};
        Database own{0};
        const AddedMap m = add(spec, own);
        const ts::TilePoint inside = m.model.tiles[0].pois[2].start;
        ExternFilter f;
        f.setRegion(BoundingBoxRegion::withCorners(true, Position{inside.x - 16, inside.y - 16},
                                                   Position{inside.x + 16, inside.y + 16}));
        PointSearch s;
        const std::vector<Visit> got = results(s, s.begin(own, f));
        s.stop();
        if (cross) {
            EXPECT_TRUE(got.empty());
        } else {
            EXPECT_EQ(got, (std::vector<Visit>{{m.index, m.model.tiles[0].pois[2].recordAddress}}));
        }
    }
}

// The writer's cross order: decreasing cross distance from the tile centre, so the first band
// holds every later point and the walk reads the whole tile.
TEST_F(PointSearches, CrossOrderedTileIsReadWhole) {
    MapSpec spec;
    spec.format = searchFormat();
    spec.extra = {{"Order.poi", "cross"}};
    const std::uint32_t c = 1u << 19;
    spec.root.crossOrdered = true;
    spec.root.pois = {poi(1, c + 5, c + 9), poi(1, c + 200000, c + 250000), poi(0, c + 90000, c + 60000),
                      poi(0, c + 1000, c + 300000)};
    const AddedMap m = add(spec);
    const ts::TileModel& t = m.model.tiles[0];
    // Cross distances from the centre in coordinate units: 200000, 60000, 1000, 5.
    const std::uint32_t centreX = 0x80000000u + (c << 4);
    std::vector<std::uint32_t> extents;
    for (const ts::ElementModel& e : t.pois) {
        extents.push_back(std::min(e.start.x > centreX ? e.start.x - centreX : centreX - e.start.x,
                                   e.start.y > centreX ? e.start.y - centreX : centreX - e.start.y) >> 4);
    }
    EXPECT_EQ(extents, (std::vector<std::uint32_t>{200000, 60000, 1000, 5}));
    // A region around the last stored point: every band before it holds the region.
    const ts::TilePoint last = t.pois[3].start;
    ExternFilter f;
    f.setRegion(BoundingBoxRegion::withCorners(true, Position{last.x, last.y}, Position{last.x, last.y}));
    PointSearch s;
    EXPECT_EQ(results(s, s.begin(db, f)), (std::vector<Visit>{{m.index, t.pois[3].recordAddress}}));
}

TEST_F(PointSearches, NamesInElementOrderAndTheNameRestriction) {
    const MapSpec spec = pointMap(0);
    const AddedMap m = add(spec);
    PointSearch s;
    ASSERT_TRUE(s.begin(db, typesFilter(typeCode(1))));
    ASSERT_TRUE(s.begin(db, typesFilter(typeCode(1))));
    // The root's third point, names 0 and 2 of table 0.
    ASSERT_EQ(s.cursor.current, m.model.tiles[0].pois[2].recordAddress);
    NameRecordList& names = s.currentNames();
    ASSERT_EQ(names.count, 2u);
    EXPECT_EQ(names[0].nameNumber, 0u);
    EXPECT_EQ(names[1].nameNumber, 2u);
    EXPECT_EQ(names[1].mapIndex, m.index);
    ASSERT_NE(names[1].table, nullptr);
    EXPECT_STREQ(names[0].typeName(), "Ort");
    EXPECT_EQ(names.stale, 0);
    const char* ortType = names[0].typeName();
    s.next();
    // The next point of type 1, in child 0, bears name 2 alone.
    EXPECT_EQ(s.names.stale, 1);
    ASSERT_EQ(s.currentNames().count, 1u);
    EXPECT_EQ(s.names[0].nameNumber, 2u);

    // By name type: the points with a name of table 0's type.
    ExternFilter byType;
    byType.nameType = ortType;
    std::vector<Visit> named;
    for (std::size_t t = 0; t < m.model.tiles.size(); ++t) {
        const std::vector<const ts::TileSpec*> specs = ts::tilesInWritingOrder(spec.root);
        for (std::size_t i = 0; i < specs[t]->pois.size(); ++i) {
            if (!specs[t]->pois[i].names.empty()) named.emplace_back(m.index, m.model.tiles[t].pois[i].recordAddress);
        }
    }
    ASSERT_EQ(named.size(), 6u);
    EXPECT_EQ(results(s, s.begin(db, byType)), named);
}

// The search-level name getters over a point named from two tables: records by index, texts by
// type (interned or as text), and indexes by type.
TEST_F(PointSearches, NameGettersByIndexAndType) {
    MapSpec spec;
    spec.format = searchFormat();
    spec.format.nameTables.push_back({true, 2, 0});
    spec.secondType = "Strassenname";
    spec.secondNames = {"Hauptstrasse", "Ringweg"};
    // Names in element order: Ort Bern, Strassenname Ringweg, Ort Dorf, Strassenname Hauptstrasse.
    spec.root.pois = {poi(0, 100, 100, {{0, 1}, {1, 1}, {0, 3}, {1, 0}}), poi(1, 200, 200)};
    add(spec);
    PointSearch s;
    ASSERT_TRUE(s.begin(db, typesFilter(typeCode(0))));
    ASSERT_EQ(s.names.stale, 1);

    const std::vector<std::pair<std::int32_t, const char*>> byIndex = {
        {0, "Bern"}, {1, "Ringweg"}, {2, "Dorf"}, {3, "Hauptstrasse"}, {-1, nullptr}, {4, nullptr}, {INT32_MAX, nullptr}};
    for (const auto& [i, text] : byIndex) {
        NameRecord* r = s.getName(i, true);
        if (text == nullptr) {
            EXPECT_EQ(r, nullptr) << i;
            continue;
        }
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->resolved, 1) << i;
        EXPECT_EQ(r->text, text) << i;
    }
    EXPECT_EQ(s.names.stale, 0);
    // Without resolving, a record's text is not read.
    ASSERT_TRUE(s.begin(db, typesFilter(typeCode(0))));
    ASSERT_NE(s.getName(0, false), nullptr);
    EXPECT_EQ(s.getName(0, false)->resolved, 0);

    const char* ort = com::kest::quor::base::internNameType("Ort");
    const char* street = com::kest::quor::base::internNameType("Strassenname");
    com::kest::base::KString out("unchanged");
    EXPECT_TRUE(s.getNameOfType(street, out));
    EXPECT_EQ(out, "Ringweg");
    EXPECT_TRUE(s.getNameOfTypeText("Ort", out));
    EXPECT_EQ(out, "Bern");
    out = "unchanged";
    EXPECT_FALSE(s.getNameOfType(nullptr, out));
    EXPECT_FALSE(s.getNameOfTypeText(nullptr, out));
    // A type text no map has is not interned by the lookup.
    EXPECT_FALSE(s.getNameOfTypeText("Gewann", out));
    EXPECT_EQ(com::kest::quor::base::internNameType("Gewann", 0, false), nullptr);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(s.indexOfNameType(ort), 0);
    EXPECT_EQ(s.indexOfNameType(street), 1);
    EXPECT_EQ(s.indexOfNameType(nullptr), -1);
    EXPECT_EQ(s.indexOfNameType(com::kest::quor::base::internNameType("Gewann")), -1);
    // A point without names.
    ASSERT_TRUE(s.begin(db, typesFilter(typeCode(1))));
    EXPECT_EQ(s.getName(0, true), nullptr);
    EXPECT_EQ(s.indexOfNameType(ort), -1);
    EXPECT_FALSE(s.getNameOfType(ort, out));
}

TEST(PoiFilterText, BaseTextThenTheCategories) {
    PoiFilter f;
    f.addTypeCodes("71010810;71010930");
    std::ostringstream base;
    static_cast<const ExternFilter&>(f).ExternFilter::print(base);
    std::ostringstream out;
    f.print(out);
    EXPECT_EQ(out.str(), base.str() + "PoiFilter:\n  category restrictions: size=2 values=71010810,71010930\n");
    // Duplicates count; a missing code prints as "(null)".
    f.typeCodes.push_back(TypeCodeRestriction{nullptr, 0});
    f.addTypeCodes("71010810");
    std::ostringstream again;
    f.print(again);
    const std::string text = again.str();
    EXPECT_NE(text.find("size=4 values=71010810,71010930,(null),71010810\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace searchtest
