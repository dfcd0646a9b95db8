// The road-map builder: what it draws is what the engine reads. Every edge of every map is walked
// with the element cursors and compared with the builder's model; the model's own figures are
// checked against hand calculations.
#include "support/RoadMapBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/access/AdjacencySearch.h"
#include "engine/access/AreaCursor.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/InternedName.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"
#include "engine/base/Map.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "support/RoadMapFixture.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;
using com::kest::quor::base::MapManager;

ts::TilePoint pointOf(const Position& p) { return {p.x, p.y}; }

std::string text(const char* code) { return code == nullptr ? "null" : code; }

class RoadMapBuilderTest : public ts::RoadMapFixture {
protected:
    // Walks every edge of every map and compares it with the model; counts the edges per map.
    void expectEdgesAsModelled(const ts::RoadMaps& maps) {
        seen.clear();
        EdgeCursor c;
        c.state().state = 0;
        c.filter().compile(db, ExternFilter(), 255, c.state());
        for (c.begin(); c.current != 0; ++c) {
            const ts::RoadMapModel* m = nullptr;
            for (const ts::RoadMapModel& k : maps.maps) {
                if (k.index == c.mapIndex) m = &k;
            }
            if (m == nullptr) {
                ADD_FAILURE() << "an edge of map " << c.mapIndex;
                continue;
            }
            const ts::RoadElementModel* e = nullptr;
            for (const ts::RoadElementModel& k : m->elements) {
                if (k.recordAddress == c.current) e = &k;
            }
            if (e == nullptr) {
                ADD_FAILURE() << "an edge at " << c.current << " of map " << m->name;
                continue;
            }
            SCOPED_TRACE(m->name + " element " + e->nodes.front() + "-" + e->nodes.back());
            ++seen[c.mapIndex];
            EXPECT_EQ(text(c.typeCode()), e->typeCode);
            EXPECT_EQ(pointOf(c.start), m->nodes.at(e->nodes.front()));
            EXPECT_EQ(c.oneWay != 0, e->oneWay);
            c.firstNode();
            std::vector<std::pair<std::string, std::string>> names;
            for (c.firstName(); c.name.currentName != 0; c.nextName()) {
                const auto t = static_cast<std::size_t>(c.name.nameType);
                const auto k = static_cast<std::size_t>(c.name.nameNumber);
                ASSERT_LT(t, m->nameTypes.size());
                ASSERT_LT(k, m->names[t].size());
                names.push_back({m->nameTypes[t], m->names[t][k]});
            }
            EXPECT_EQ(names, e->names);
            const com::kest::quor::base::Map* map = MapManager::instance().getMap(c.mapIndex);
            ASSERT_NE(map, nullptr);
            Position from = c.start;
            std::size_t k = 0;
            for (; c.currentNode != 0; c.nextNode(), ++k) {
                ASSERT_LT(k, e->segments.size());
                const ts::RoadSegmentModel& s = m->segments[e->segments[k]];
                EXPECT_EQ(c.currentNode, s.recordAddress);
                EXPECT_EQ(pointOf(from), s.start);
                EXPECT_EQ(pointOf(c.destination), s.end);
                EXPECT_EQ(c.lengthDimension, static_cast<std::int32_t>(s.lengthDimension));
                EXPECT_EQ(c.lengthValue, static_cast<std::int32_t>(s.lengthValue));
                EXPECT_EQ(map->decodeEdgeLength(static_cast<std::uint32_t>(c.lengthDimension),
                                                static_cast<std::uint32_t>(c.lengthValue)),
                          s.length);
                std::vector<ts::TilePoint> shape;
                for (c.firstShapePoint(from); c.shape.currentPoint != 0; c.nextShapePoint()) shape.push_back(pointOf(c.shape.point));
                EXPECT_EQ(shape, s.shape);
                from = c.destination;
            }
            EXPECT_EQ(k, e->segments.size());
        }
        for (const ts::RoadMapModel& m : maps.maps) EXPECT_EQ(seen[m.index], m.elements.size()) << m.name;
    }

    // At every node of every map the adjacency search offers exactly the directed segments of the
    // map that leave the node: forward from their start, backward from their end.
    void expectAdjacencyAsModelled(const ts::RoadMaps& maps) {
        for (const ts::RoadMapModel& m : maps.maps) {
            for (const auto& [name, p] : m.nodes) {
                std::set<std::uint32_t> want;
                for (const ts::RoadSegmentModel& s : m.segments) {
                    if (s.from == name) want.insert(s.forward);
                    if (s.to == name) want.insert(s.backward);
                }
                if (want.empty()) continue;  // the corner of a room or a point's node
                AdjacencySearch a;
                std::set<std::uint32_t> got;
                int n = 0;
                for (bool v = a.beginAt(db, Position{p.x, p.y}, ElementId{0, 0, m.index}, false, ExternFilter());
                     v && n < 100; v = a.valid != 0, ++n) {
                    if (a.cursor.mapIndex == m.index) got.insert(a.edgeNumber());
                    a.next();
                }
                EXPECT_EQ(got, want) << m.name << " node " << name;
            }
        }
    }

    std::map<std::uint16_t, std::size_t> seen;
};

// Rows name the main street, a composed street with a bend and a stored length, a roundabout with
// "Bauart" and a one-way ring without; B-C, A-D, B-E and C-F are drawn only. F sits at exact metres.
ts::RoadMapBuilder streets() {
    ts::RoadMapBuilder b(R"(
A---B>--C    P>-Q   J
|   |    \   ^  |  / \
D---E-+   F  |  v K-<-L
      |      S-<R
      G
)");
    b.cellSize(10, 10)
        .anchor(0x80000000u, 0x80000000u)
        .place("F", 95, 5)
        .road("A-B", "tc=31011040; street=Hauptstrasse; number=B 1; speed=50; maps=north,south")
        .road("D-E-G", "tc=31011070; street=Nebenweg; lengths=-,55; maps=north")
        .road("P-Q-R-S-P", "tc=31011080; kind=junction=roundabout; oneway; maps=north")
        .road("J-L-K-J", "tc=31011080; oneway; maps=north")
        .map(ts::RoadMapOptions("north"))
        .map(ts::RoadMapOptions("south").offset(3, -2));
    return b;
}

TEST_F(RoadMapBuilderTest, TheEngineReadsWhatTheModelSays) {
    const ts::RoadMaps maps = open(streets());
    expectEdgesAsModelled(maps);
    // North: four rows and the four drawn-only segments; south: A-B and the drawn-only ones.
    EXPECT_EQ(seen.at(0), 8u);
    EXPECT_EQ(seen.at(1), 5u);
}

TEST_F(RoadMapBuilderTest, AdjacencyAtEveryNodeAsModelled) {
    expectAdjacencyAsModelled(open(streets()));
}

TEST_F(RoadMapBuilderTest, ModelFiguresByHand) {
    const ts::RoadMaps maps = open(streets());
    const ts::RoadMapModel& north = maps.map("north");
    // At the anchor's latitude (2.1e-8 degrees) x units per metre are the equator's. Row 4 of the
    // drawing is 40 m north: round(40 x 214.56493950582004) = 8583; F at 95 m east, 5 m north:
    // round(95 x 107.28246975291002) = 10192, round(5 x 214.56493950582004) = 1073.
    EXPECT_EQ(north.nodes.at("A"), (ts::TilePoint{0x80000000u, 0x80000000u + 8583u}));
    EXPECT_EQ(north.nodes.at("G"), (ts::TilePoint{0x80000000u + 6437u, 0x80000000u}));  // 60 m: 6436.95
    EXPECT_EQ(north.nodes.at("F"), (ts::TilePoint{0x80000000u + 10192u, 0x80000000u + 1073u}));
    // A-B, D-E-G (2), the rings (4 and 3) and the four drawn-only segments.
    EXPECT_EQ(north.segments.size(), 14u);

    // Lengths: A-B 40 m planar; E-G stored as 55 m; C-F planar round(sqrt(15^2 + 35^2)) = 38.
    EXPECT_EQ(north.segment("A", "B")->length, 40.0);
    EXPECT_EQ(north.segment("D", "E")->length, 40.0);
    EXPECT_EQ(north.segment("E", "G")->length, 55.0);
    EXPECT_EQ(north.segment("C", "F")->length, 38.0);
    EXPECT_EQ(north.segment("C", "F")->lengthDimension, 0u);
    EXPECT_EQ(north.segment("C", "F")->lengthValue, 38u);
    // The middle of A-B (B 40 m east of A: round(40 x 107.28246975291002) = 4291), rounded up:
    // 4292 / 2 = 2146. A bent segment and nodes that are no neighbours have none.
    EXPECT_EQ(north.middle("A", "B"), (ts::TilePoint{0x80000000u + 2146u, 0x80000000u + 8583u}));
    EXPECT_EQ(north.middle("B", "A"), north.middle("A", "B"));
    EXPECT_THROW(north.middle("E", "G"), std::invalid_argument);
    EXPECT_THROW(north.middle("A", "C"), std::invalid_argument);
    // E-G bends at the "+", 60 m east and 20 m north.
    ASSERT_EQ(north.segment("E", "G")->shape.size(), 1u);
    EXPECT_EQ(north.segment("E", "G")->shape[0], (ts::TilePoint{0x80000000u + 6437u, 0x80000000u + 4291u}));

    // Composed street: one element, two node records; numbers even forward, odd backward.
    const ts::RoadSegmentModel& de = *north.segment("D", "E");
    const ts::RoadSegmentModel& eg = *north.segment("E", "G");
    EXPECT_EQ(de.element, eg.element);
    for (const ts::RoadSegmentModel* s : {&de, &eg}) {
        EXPECT_EQ(s->forward % 2, 0u);
        EXPECT_EQ(s->backward, s->forward + 1);
        EXPECT_GE(s->forward, s->recordAddress);
        EXPECT_LE(s->forward, s->recordAddress + 1);
    }
    const auto route = north.route("G E D A B C");
    EXPECT_EQ(route.ids, (std::vector<std::uint32_t>{eg.backward, de.backward, north.segment("A", "D")->backward,
                                                     north.segment("A", "B")->forward, north.segment("B", "C")->forward}));
    EXPECT_EQ(route.length, 55.0 + 40.0 + 20.0 + 40.0 + 40.0);

    // One-way: the arrow makes B-C one-way from B; rows make their rings one-way in their order.
    EXPECT_TRUE(north.elements[north.segment("B", "C")->element].oneWay);
    EXPECT_EQ(north.segment("B", "C")->from, "B");
    EXPECT_FALSE(north.elements[north.segment("A", "D")->element].oneWay);
    const ts::RoadElementModel& roundabout = north.elements[north.segment("P", "Q")->element];
    EXPECT_TRUE(roundabout.oneWay);
    EXPECT_EQ(roundabout.nodes, (std::vector<std::string>{"P", "Q", "R", "S", "P"}));
    EXPECT_EQ(roundabout.names, (std::vector<std::pair<std::string, std::string>>{{"Bauart", "junction=roundabout"}}));
    const ts::RoadElementModel& ring = north.elements[north.segment("J", "L")->element];
    EXPECT_TRUE(ring.oneWay);
    EXPECT_TRUE(ring.names.empty());
    EXPECT_EQ(north.segment("L", "K")->from, "L");
}

TEST_F(RoadMapBuilderTest, OverlappingMapsHoldTheSameRoadAFewUnitsApart) {
    const ts::RoadMaps maps = open(streets());
    const ts::RoadMapModel& north = maps.map("north");
    const ts::RoadMapModel& south = maps.map("south");
    EXPECT_EQ(north.index, 0u);
    EXPECT_EQ(south.index, 1u);
    for (const char* n : {"A", "B"}) {
        EXPECT_EQ(south.nodes.at(n).x, north.nodes.at(n).x + 3u);
        EXPECT_EQ(south.nodes.at(n).y, north.nodes.at(n).y - 2u);
    }
    const ts::RoadElementModel& a = north.elements[north.segment("A", "B")->element];
    const ts::RoadElementModel& b = south.elements[south.segment("A", "B")->element];
    EXPECT_EQ(a.typeCode, b.typeCode);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(south.segment("D", "E"), nullptr);
    EXPECT_EQ(south.segment("P", "Q"), nullptr);
    expectEdgesAsModelled(maps);
}

TEST_F(RoadMapBuilderTest, AFloorMapCarriesItsLevelAndItsRooms) {
    ts::RoadMapBuilder b(R"(
A-----B
|     |
| a-b-c
|     |
D-----C
)");
    b.anchor(0x80000000u, 0x80000000u)
        .cellSize(2, 2)
        .room("A-B-C-D", "name:Raumname=Lager")
        .road("a-b", "tc=3102210")
        .road("b-c", "tc=3102260")
        .road("A-B", "tc=3102270")
        .road("B-c-C", "tc=3102270")
        .road("C-D-A", "tc=3102270")
        .map(ts::RoadMapOptions("floor1").floor(1));
    const ts::RoadMaps maps = open(b);
    const ts::RoadMapModel& floor = maps.map("floor1");
    expectEdgesAsModelled(maps);

    const char* value = nullptr;
    ASSERT_TRUE(com::kest::quor::base::mapGroupTable().valueOfIndex(floor.index, InternedName(true, "Level").get(), nullptr, &value));
    EXPECT_STREQ(value, "1");

    ASSERT_EQ(floor.rooms.size(), 1u);
    AreaCursor c;
    c.state().state = 0;
    c.filter().compile(db, ExternFilter(), 255, c.state());
    std::size_t areas = 0;
    for (c.begin(); c.current != 0; ++c) {
        ++areas;
        EXPECT_EQ(c.current, floor.rooms[0].recordAddress);
        EXPECT_EQ(text(c.typeCode()), "3102280");
        EXPECT_EQ(pointOf(c.start), floor.nodes.at("A"));
    }
    EXPECT_EQ(areas, 1u);
}

// Whole rows as converters give them: an element bending through placed shape nodes, and one
// code on a road, an area and a point at once.
TEST_F(RoadMapBuilderTest, WholeRowsBendThroughPlacedNodesAndCodesServeSeveralShapes) {
    ts::RoadMapBuilder b;
    b.anchor(0x80000000u, 0x80000000u)
        .place("A", 0, 0)
        .place("s1", 30, 40)
        .place("s2", 60, 40)
        .place("B", 60, 0)
        .place("C", 120, 0)
        .place("r1", 0, 100)
        .place("r2", 20, 100)
        .place("r3", 20, 120)
        .place("p", 10, 110);
    ts::RoadRow road;
    road.nodes = {"A", "B", "C"};
    road.typeCode = "2163000";
    road.shapes = {{"s1", "s2"}, {}};
    road.names = {{"Strassenname", "Bogen"}};
    b.straight(road);
    ts::RoadRow area;
    area.nodes = {"r1", "r2", "r3"};
    area.typeCode = "2163000";
    b.room(area);
    ts::RoadRow point;
    point.nodes = {"p"};
    point.typeCode = "2163000";
    point.names = {{"Name", "Ratskeller"}};
    b.poi(point);
    const ts::RoadMaps maps = open(b);
    expectEdgesAsModelled(maps);
    const ts::RoadMapModel& m = maps.map("main");
    // A-B runs 50 + 30 + 40 m through its shape nodes (planar, whole metres), B-C straight 60 m.
    ASSERT_EQ(m.segment("A", "B")->shape.size(), 2u);
    EXPECT_EQ(m.segment("A", "B")->shape[0], m.nodes.at("s1"));
    EXPECT_EQ(m.segment("A", "B")->shape[1], m.nodes.at("s2"));
    EXPECT_EQ(m.segment("A", "B")->length, 120.0);
    EXPECT_TRUE(m.segment("B", "C")->shape.empty());
    EXPECT_EQ(m.segment("B", "C")->length, 60.0);
    EXPECT_EQ(m.elements.size(), 1u);
    // The element's box holds its shape points: a search a metre around s1 finds it.
    ExternFilter roads;
    roads.addTypeCodes("2163000");
    PolylineSearch near;
    std::size_t edges = 0;
    for (near.beginOrderedByDistance(db, roads, Position{m.nodes.at("s1").x, m.nodes.at("s1").y}, 1.0, 0); near.valid != 0;
         near.next()) {
        ++edges;
    }
    EXPECT_EQ(edges, 2u);  // A-B both ways

    const auto* entry = com::kest::quor::routing::TypeCodeEntry::existing(
        com::kest::quor::base::TypeCode::lookup(false, "2163000"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shapes, 7u);  // point 1, line 2, ring 4
    ExternFilter filter;
    filter.addTypeCodes("2163000");
    const Position at{m.nodes.at("A").x, m.nodes.at("A").y};
    PointSearch points;
    std::size_t found = 0;
    for (points.beginOrderedByDistance(db, filter, at, 1e10, 0); points.valid != 0; points.next()) ++found;
    EXPECT_EQ(found, 1u);
    PolygonSearch areas;
    found = 0;
    for (areas.beginOrderedByDistance(db, filter, at, 1e10, 0); areas.valid != 0; areas.next()) ++found;
    EXPECT_EQ(found, 1u);
}

// A map without any name still has its tiles where the engine looks for them when the header
// asks for a name-feature index: the index is written only beside name tables.
TEST_F(RoadMapBuilderTest, AMapWithoutNamesAndTheFeatureIndexFlagKeepsItsTiles) {
    ts::RoadMapBuilder b(R"(
A---B
)");
    b.anchor(0x80000000u, 0x80000000u).map(ts::RoadMapOptions("main").nameFeatures());
    const ts::RoadMaps maps = open(b);
    expectEdgesAsModelled(maps);
    EXPECT_EQ(seen.at(0), 1u);
}

TEST_F(RoadMapBuilderTest, GridNodesSegmentsAndTiles) {
    ts::RoadGridOptions g;
    g.columns = 4;
    g.rows = 3;
    g.spacing = 100.0;
    g.typeCodes = {"31011050", "31011060"};
    g.oneWayRows = true;
    g.lengthSeed = 5;
    const ts::RoadMaps maps =
        open(ts::RoadMapBuilder::grid(g).anchor(0x80000000u, 0x80000000u).map(ts::RoadMapOptions("grid").cross().perTile(2)));
    const ts::RoadMapModel& m = maps.map("grid");
    EXPECT_EQ(m.nodes.size(), 12u);
    EXPECT_EQ(m.segments.size(), 3u * 3u + 4u * 2u);
    EXPECT_GT(m.tileCount, 1u);
    // round(i x 100 x 107.28246975291002) and round(j x 100 x 214.56493950582004).
    const std::uint32_t xs[] = {0, 10728, 21456, 32185};
    const std::uint32_t ys[] = {0, 21456, 42913};
    for (std::uint32_t j = 0; j < 3; ++j) {
        for (std::uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(m.nodes.at(std::to_string(i) + "," + std::to_string(j)), (ts::TilePoint{0x80000000u + xs[i], 0x80000000u + ys[j]}));
        }
    }
    // Rows are one-way eastwards, columns not; row j has the j-th code, column i the i-th.
    const ts::RoadSegmentModel& east = *m.segment("1,2", "2,2");
    EXPECT_EQ(east.from, "1,2");
    EXPECT_TRUE(m.elements[east.element].oneWay);
    EXPECT_EQ(east.typeCode, "31011050");
    const ts::RoadSegmentModel& north = *m.segment("3,0", "3,1");
    EXPECT_FALSE(m.elements[north.element].oneWay);
    EXPECT_EQ(north.typeCode, "31011060");
    // Seeded lengths lie between once and twice the spacing.
    for (const ts::RoadSegmentModel& s : m.segments) {
        EXPECT_GE(s.length, 100.0);
        EXPECT_LE(s.length, 200.0);
    }
    expectEdgesAsModelled(maps);
    expectAdjacencyAsModelled(maps);
}

TEST_F(RoadMapBuilderTest, DrawingErrors) {
    const char* broken[] = {
        "A-B-",        // a segment that breaks off
        "A->-<-B",     // arrows against each other
        "A-+ +-B",     // a bend with nowhere to go
    };
    for (const char* d : broken) {
        EXPECT_THROW(ts::RoadMapBuilder{d}, std::invalid_argument) << d;
    }
    ts::RoadMapBuilder against("A-<-B");
    against.road("A-B");
    EXPECT_THROW(against.write(dir_), std::invalid_argument);
    ts::RoadMapBuilder missing("A-B C");
    missing.road("B-C");
    EXPECT_THROW(missing.write(dir_), std::invalid_argument);
    // Points need a type code; numeric names are 16-bit decimal numbers; a name type is text or numeric.
    ts::RoadMapBuilder points("A-B C");
    EXPECT_THROW(points.poi("C", "name:Name=x"), std::invalid_argument);
    for (const char* value : {"", "12a", "-1", "65536", "123456"}) {
        EXPECT_THROW(points.poi("C", std::string("tc=2353000; num:Bevoelkerung=") + value), std::invalid_argument) << value;
    }
    points.poi("C", "tc=2353000; num:Bevoelkerung=65535").road("A-B", "name:Bevoelkerung=viele");
    EXPECT_THROW(points.write(dir_), std::invalid_argument);
}

}  // namespace

namespace {

// The size the router benchmarks use: 320 x 320 nodes over several tile levels, every edge read
// back and compared with the grid's formulas.
TEST_F(RoadMapBuilderTest, ALargeGridIsWrittenToAFile) {
    ts::RoadGridOptions g;
    g.columns = 320;
    g.rows = 320;
    g.spacing = 50.0;
    g.typeCodes = {"31011050", "31011060", "31011070"};
    g.oneWayColumns = true;
    g.lengthSeed = 11;
    const ts::LargeRoadGrid grid = ts::writeLargeRoadGrid(dir_, "big", g, 0x80000000u, 0x80000000u, 256, true);
    EXPECT_EQ(grid.segmentCount(), 2u * 320u * 319u);
    EXPECT_GT(grid.tileCount, 100u);
    // round(50 x 107.28246975291002) = 5364 and round(50 x 214.56493950582004) = 10728 for node (1, 1).
    EXPECT_EQ(grid.node(1, 1), (ts::TilePoint{0x80000000u + 5364u, 0x80000000u + 10728u}));
    const std::int32_t index = db.addMap(grid.path.c_str());
    ASSERT_GE(index, 0);
    const com::kest::quor::base::Map* map = MapManager::instance().getMap(static_cast<std::uint32_t>(index));
    ASSERT_NE(map, nullptr);

    std::vector<std::uint32_t> xs;
    std::vector<std::uint32_t> ys;
    for (std::uint32_t i = 0; i < 320; ++i) xs.push_back(grid.node(i, 0).x);
    for (std::uint32_t j = 0; j < 320; ++j) ys.push_back(grid.node(0, j).y);
    auto place = [](const std::vector<std::uint32_t>& v, std::uint32_t w) {
        const auto it = std::lower_bound(v.begin(), v.end(), w);
        return it != v.end() && *it == w ? static_cast<std::uint32_t>(it - v.begin()) : 0xFFFFFFFFu;
    };
    EdgeCursor c;
    c.state().state = 0;
    c.filter().compile(db, ExternFilter(), 255, c.state());
    std::set<std::pair<bool, std::size_t>> read;
    std::size_t wrong = 0;
    for (c.begin(); c.current != 0; ++c) {
        c.firstNode();
        const std::uint32_t i = place(xs, c.start.x);
        const std::uint32_t j = place(ys, c.start.y);
        const bool east = c.destination.y == c.start.y;
        const bool ok = i < 320 && j < 320 && c.currentNode != 0 &&
                        pointOf(c.destination) == (east ? grid.node(i + 1, j) : grid.node(i, j + 1));
        if (!ok) {
            ++wrong;
            continue;
        }
        const std::uint32_t length = east ? grid.xSegmentLength(i, j) : grid.ySegmentLength(i, j);
        const std::string code = g.typeCodes[(east ? j : i) % 3];
        if (text(c.typeCode()) != code || (c.oneWay != 0) != !east || c.lengthDimension != 0 ||
            c.lengthValue != static_cast<std::int32_t>(length) || map->decodeEdgeLength(0, length) != length) {
            ++wrong;
        }
        read.insert({east, east ? std::size_t{j} * 319 + i : std::size_t{i} * 319 + j});
        c.nextNode();
        if (c.currentNode != 0) ++wrong;  // one segment per element
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(read.size(), grid.segmentCount());
}

}  // namespace
