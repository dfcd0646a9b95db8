// The special starts and name walks of the edge search: standing on one directed edge by its
// number or on an element by its entry, and the names of a whole element collected without moving
// the walk. Expected values come from the writer's model.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolylineSearch.h"

namespace searchtest {
namespace {

class EdgeStarts : public SearchMaps {
protected:
    void SetUp() override {
        MapSpec spec;
        spec.format = searchFormat();
        // Element 0: name 4, three records whose nodes bear names 1, then 2 and 3, then none.
        ts::Edge first;
        first.x = 100;
        first.y = 100;
        first.names = {{0, 4}};
        first.nodes = {node(10, 0, {{0, 1}}), node(0, 10, {{0, 2}, {0, 3}}), node(-5, 5)};
        ts::Edge second;
        second.x = 400;
        second.y = 100;
        second.nodes = {node(20, 20, {{0, 0}})};
        spec.root.edges = {first, second};
        map_ = add(spec);
    }
    const ts::ElementModel& model(std::size_t i) const { return map_.model.tiles[0].edges[i]; }
    Position nodeAt(std::size_t e, std::size_t k) const { return nodePosition(model(e), k); }
    ElementId id(std::uint32_t number) const { return ElementId{0, number, map_.index}; }

    AddedMap map_;
};

TEST_F(EdgeStarts, OneDirectedEdgeByItsNumber) {
    for (std::size_t e = 0; e < 2; ++e) {
        for (std::size_t k = 0; k < model(e).nodeAddresses.size(); ++k) {
            for (std::uint32_t reversed : {0u, 1u}) {
                SCOPED_TRACE(::testing::Message() << e << " " << k << " " << reversed);
                const std::uint32_t number = evenNumber(model(e).nodeAddresses[k]) + reversed;
                PolylineSearch s;
                ASSERT_TRUE(PolylineSearch::beginAtElement(db, id(number), s));
                EXPECT_EQ(s.cursor.current, model(e).recordAddress);
                EXPECT_EQ(s.edgeNumber(), number);
                EXPECT_EQ(s.direction, reversed);
                EXPECT_EQ(s.segmentStart, nodeAt(e, k));
                EXPECT_EQ(s.segmentEnd, nodeAt(e, k + 1));
                EXPECT_EQ(s.edgeId().mapIndex(), map_.index);
                // One element only.
                s.next();
                EXPECT_EQ(s.valid, 0);
            }
        }
    }
}

TEST_F(EdgeStarts, AnElementByItsEntry) {
    for (std::size_t e = 0; e < 2; ++e) {
        PolylineSearch s;
        ASSERT_TRUE(PolylineSearch::beginAtElement(db, id(static_cast<std::uint32_t>(model(e).recordAddress)), s));
        EXPECT_EQ(s.cursor.current, model(e).recordAddress);
        EXPECT_EQ(s.segmentStart, nodeAt(e, 0));
        EXPECT_EQ(s.segmentEnd, nodeAt(e, 1));
        EXPECT_EQ(s.direction, 0);
    }
}

TEST_F(EdgeStarts, NothingWhereNoElementIs) {
    struct Case {
        std::uint32_t number;
        std::uint16_t map;
    };
    const Case cases[] = {
        {evenNumber(model(0).nodeAddresses[0]), static_cast<std::uint16_t>(map_.index + 7)},  // no such map
        {static_cast<std::uint32_t>(model(0).recordAddress + 1), map_.index},  // between two entries
        {static_cast<std::uint32_t>(model(1).nodeAddresses[0] + 4000), map_.index},  // past the last chain
        {0xFFFFFFFEu, map_.index},
        {2, map_.index},  // before the tile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        PolylineSearch s;
        EXPECT_FALSE(PolylineSearch::beginAtElement(db, ElementId{0, c.number, c.map}, s));
        EXPECT_EQ(s.valid, 0);
    }
}

TEST_F(EdgeStarts, StandingThereAlreadyChangesNothing) {
    PolylineSearch s;
    const std::uint32_t number = evenNumber(model(0).nodeAddresses[1]) + 1;
    ASSERT_TRUE(PolylineSearch::beginAtElement(db, id(number), s));
    // A restart would reset the state's maximum distance.
    s.cursor.state().maxDistance = 12345;
    ASSERT_TRUE(PolylineSearch::beginAtElement(db, id(number), s));
    EXPECT_EQ(s.cursor.state().maxDistance, 12345u);
    // The other direction of the same edge is another start.
    ASSERT_TRUE(PolylineSearch::beginAtElement(db, id(number - 1), s));
    EXPECT_EQ(s.cursor.state().maxDistance, 0u);
    EXPECT_EQ(s.edgeNumber(), number - 1);
}

std::vector<std::uint32_t> numbers(const NameRecordList& names) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < names.count; ++i) out.push_back(names[i].nameNumber);
    return out;
}

TEST_F(EdgeStarts, ElementNamesWithoutMovingTheWalk) {
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        PolylineSearch s;
        const std::uint32_t number = evenNumber(model(0).nodeAddresses[k]) + 1;
        ASSERT_TRUE(PolylineSearch::beginAtElement(db, id(number), s));
        // A direction restriction and switches that would refuse or repeat edges.
        s.cursor.filter().directionRestriction = 3;
        NameRecordList all;
        s.collectElementNames(all);
        EXPECT_EQ(numbers(all), (std::vector<std::uint32_t>{4, 1, 2, 3}));
        EXPECT_EQ(s.edgeNumber(), number);
        EXPECT_EQ(s.direction, 1);
        EXPECT_EQ(s.segmentStart, nodeAt(0, k));
        EXPECT_EQ(s.segmentEnd, nodeAt(0, k + 1));
        EXPECT_EQ(s.edgeIndex, k + 1);
        EXPECT_EQ(s.cursor.filter().directionRestriction, 3);
        EXPECT_EQ(s.stateTests, 1);
        EXPECT_EQ(s.checkMode, 1);
        // The edge's own names are still those of the element and its node.
        const std::vector<std::vector<std::uint32_t>> own{{4, 1}, {4, 2, 3}, {4}};
        EXPECT_EQ(numbers(s.currentNames()), own[k]);
    }
}

TEST_F(EdgeStarts, TheScopeRestoresOnEveryExit) {
    PolylineSearch s;
    s.cursor.filter().directionRestriction = 2;
    try {
        PolylineSearch::NameScope scope(s);
        EXPECT_EQ(s.stateTests, 0);
        EXPECT_EQ(s.checkMode, 0);
        EXPECT_EQ(s.cursor.filter().directionRestriction, 0);
        throw std::runtime_error("out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s.stateTests, 1);
    EXPECT_EQ(s.checkMode, 1);
    EXPECT_EQ(s.cursor.filter().directionRestriction, 2);
}

// A composed-edge search placed on an element by its id: by number and map index only.
TEST_F(EdgeStarts, LoadFeatureByIdPositionsOrLeavesTheRecord) {
    MapSpec spec;
    spec.format = searchFormat();
    spec.root.edges = {straightEdge(1000, 1000, 100, 0), straightEdge(1000, 3000, 0, 100)};
    const AddedMap m = add(spec);
    const ts::TileModel& t = m.model.tiles[0];
    ASSERT_EQ(t.edges.size(), 2u);
    struct Case {
        std::size_t edge;  // the edge written, or 2 for an id of no element
        std::uint32_t number;
        std::uint16_t mapIndex;
    };
    const auto number = [&](std::size_t k) { return static_cast<std::uint32_t>(t.edges[k].recordAddress); };
    const Case cases[] = {
        {0, number(0), m.index},
        {1, number(1), m.index},
        {2, number(1) + 1u, m.index},                              // inside the element's record
        {2, number(0), static_cast<std::uint16_t>(m.index + 5u)},  // no such map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MultiPolylineSearch record;
        MultiPolylineSearch& same = db.loadFeatureById(ElementId{77, c.number, c.mapIndex}, record);
        EXPECT_EQ(&same, &record);
        if (c.edge == 2) {
            EXPECT_FALSE(record.hasElement());
            continue;
        }
        ASSERT_TRUE(record.hasElement());
        EXPECT_EQ(record.cursor.current, c.number);
        EXPECT_EQ(record.cursor.mapIndex, m.index);
        EXPECT_EQ(record.cursor.start, nodePosition(t.edges[c.edge], 0));
        // Standing on the element, the same number and map (word 0 and the high map bits aside)
        // leave every part of the record as it was.
        record.cursor.state().position = Position{1, 2};
        db.loadFeatureById(ElementId{5, c.number, 0x30000u | m.index}, record);
        EXPECT_EQ(record.cursor.state().position, (Position{1, 2}));
        EXPECT_EQ(record.cursor.current, c.number);
        // Another id moves it.
        const std::size_t other = 1 - c.edge;
        db.loadFeatureById(ElementId{0, number(other), m.index}, record);
        ASSERT_TRUE(record.hasElement());
        EXPECT_EQ(record.cursor.current, number(other));
        EXPECT_EQ(record.cursor.state().position, Position::invalid);
    }
}

class ComposedEdgeWalks : public SearchMaps {
protected:
    void SetUp() override {
        MapSpec spec;
        spec.format = searchFormat();
        // Name 4 on the element; east 100 (node name 1), north 100 (names 2, 3), east 100.
        ts::Edge line;
        line.x = 1000;
        line.y = 1000;
        line.names = {{0, 4}};
        line.nodes = {node(100, 0, {{0, 1}}), node(0, 100, {{0, 2}, {0, 3}}), node(100, 0)};
        spec.root.edges = {line};
        map_ = add(spec);
    }
    Position nodeAt(std::size_t k) const { return nodePosition(map_.model.tiles[0].edges[0], k); }
    struct Seen {
        Position start, end;
        std::vector<std::uint32_t> names;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> walkAll(MultiPolylineSearch& s, std::uint8_t mode) {
        std::vector<Seen> out;
        MultiPolylineSearch::EdgeWalk walk(s);
        for (bool ok = walk.begin(mode); ok && out.size() < 10; ok = walk.next()) {
            out.push_back({walk.segmentStart, walk.segmentEnd, numbers(walk.names)});
            // Other reads of the element move the cursor's records; the walk finds its own again.
            s.box = BoundingBoxRegion();
            s.boundingBox();
        }
        EXPECT_FALSE(walk.next());
        return out;
    }

    AddedMap map_;
};

TEST_F(ComposedEdgeWalks, EverySingleEdgeWithItsNames) {
    MultiPolylineSearch s;
    ASSERT_TRUE(s.begin(db, ExternFilter()));
    const std::uint8_t direction = s.cursor.filter().directionRestriction;
    const std::vector<Seen> expected{{nodeAt(0), nodeAt(1), {4, 1}}, {nodeAt(1), nodeAt(2), {4, 2, 3}}, {nodeAt(2), nodeAt(3), {4}}};
    EXPECT_EQ(walkAll(s, 0), expected);
    EXPECT_EQ(walkAll(s, 1), expected);
    // The search's own names stay the element's.
    EXPECT_EQ(numbers(s.currentNames()), (std::vector<std::uint32_t>{4}));
    // The walk visits each edge once and leaves the compiled direction restriction as it was.
    EXPECT_EQ(s.cursor.filter().directionRestriction, direction);
}

TEST_F(ComposedEdgeWalks, TheEdgeTestChoosesInModeOne) {
    // A small box beside the middle of the last edge: the element's box meets it, only the last
    // edge's points do.
    const Position mid{nodeAt(2).x + 50 * 16, nodeAt(2).y};
    ExternFilter f;
    f.setRegion(BoundingBoxRegion::withCorners(true, Position{mid.x - 80, mid.y - 80}, Position{mid.x + 80, mid.y + 80}));
    MultiPolylineSearch s;
    ASSERT_TRUE(s.begin(db, f));
    EXPECT_EQ(walkAll(s, 1), (std::vector<Seen>{{nodeAt(2), nodeAt(3), {4}}}));
    EXPECT_EQ(walkAll(s, 0).size(), 3u);
}

}  // namespace
}  // namespace searchtest
