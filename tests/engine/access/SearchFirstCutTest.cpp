// The search kinds' element steps over two maps of a database with a filter without
// restrictions, the composed-edge box, the direction test, the directed edge ids and the queue
// distance of the point and polyline searches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CursorMaps.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "support/RandomTileMap.h"
#include "support/TileMapGenerator.h"

namespace cursortest {
namespace {

using Visit = std::pair<std::uint16_t, std::uint64_t>;  // map index, record address

class Searches : public CursorMaps {
protected:
    void SetUp() override {
        // The first two seeds whose maps store elements of all three kinds.
        for (std::uint32_t seed = 1; maps_.size() < 2 && seed < 200; ++seed) {
            ts::RandomTileMap m = ts::randomTileMap(seed);
            bool all = true;
            for (unsigned kind = 1; kind <= 3; ++kind) all = all && holds(m, kind);
            if (all) maps_.push_back(std::move(m));
        }
        ASSERT_EQ(maps_.size(), 2u);
        for (const ts::RandomTileMap& m : maps_) indexes_.push_back(add(m.bytes));
    }
    static bool holds(const ts::RandomTileMap& m, unsigned kind) {
        for (const ts::TileModel& t : m.model().tiles) {
            if (t.kinds[kind].written && t.kinds[kind].lists > 0) return true;
        }
        return false;
    }
    // The elements of a kind in walk order: maps by index, tiles depth first with children 0 to 3.
    std::vector<Visit> expected(unsigned kind) const {
        std::vector<Visit> out;
        for (std::size_t i = 0; i < maps_.size(); ++i) {
            for (const ts::TileModel& t : maps_[i].model().tiles) {
                if (!t.kinds[kind].written) continue;
                const auto& elements = kind == 1 ? t.areas : kind == 2 ? t.edges : t.pois;
                for (const ts::ElementModel& e : elements) out.emplace_back(indexes_[i], e.recordAddress);
            }
        }
        return out;
    }
    // Every element nextAccepted stands on, checking the caches are cleared at each step.
    template <typename Search, typename Dirty, typename Clean>
    std::vector<Visit> walk(Search& s, const Dirty& dirty, const Clean& clean) {
        std::vector<Visit> out;
        while (s.nextAccepted() && out.size() < 10000) {
            EXPECT_TRUE(clean(s));
            EXPECT_EQ(s.names.count, 0u);
            EXPECT_EQ(s.names.stale, 1);
            out.emplace_back(s.cursor.mapIndex, s.cursor.current);
            dirty(s);
            s.names.count = 0;
            s.names.stale = 0;
        }
        EXPECT_EQ(s.cursor.current, 0u);
        return out;
    }

    std::vector<ts::RandomTileMap> maps_;
    std::vector<std::uint16_t> indexes_;
};

TEST_F(Searches, NextAcceptedWalksEveryElementOfBothMaps) {
    ASSERT_LT(indexes_[0], indexes_[1]);
    const BoundingBoxRegion someBox = BoundingBoxRegion::withCorners(true, Position{1, 1}, Position{2, 2});
    PointSearch points;
    prepare(points.cursor);
    points.cursor.setRestartMarker();
    EXPECT_EQ(walk(points, [](PointSearch&) {}, [](const PointSearch&) { return true; }), expected(3));

    PolygonSearch areas;
    prepare(areas.cursor);
    areas.cursor.setRestartMarker();
    EXPECT_EQ(walk(areas, [&](PolygonSearch& s) { s.box = someBox; },
                   [](const PolygonSearch& s) { return s.box.isEmpty() && s.unionScratch.isEmpty(); }),
              expected(1));

    MultiPolylineSearch edges;
    prepare(edges.cursor);
    EXPECT_EQ(walk(edges,
                   [&](MultiPolylineSearch& s) {
                       s.box = someBox;
                       s.marker = 4;
                   },
                   [](const MultiPolylineSearch& s) { return s.box.isEmpty() && s.marker == -1; }),
              expected(2));
    ASSERT_FALSE(expected(1).empty());
    ASSERT_FALSE(expected(2).empty());
    ASSERT_FALSE(expected(3).empty());
}

TEST_F(Searches, IteratorsReadTheSearchesCursors) {
    PolygonSearch a;
    PolylineSearch l;
    AdjacencySearch d;
    MultiPolylineSearch m;
    EXPECT_EQ(a.iterator.cursor, &a.cursor);
    EXPECT_EQ(l.iterator.cursor, &l.cursor);
    EXPECT_EQ(d.iterator.cursor, &d.cursor);
    EXPECT_EQ(m.iterator.cursor, &m.cursor);
    EXPECT_EQ(l.iterator.mode, 3);
    EXPECT_EQ(a.first, Position::invalid);
    EXPECT_EQ(a.second, Position::invalid);
    EXPECT_EQ(l.segmentStart, Position::invalid);
    EXPECT_EQ(l.direction, 0);
}

TEST_F(Searches, DistanceOfTheNextResult) {
    PointSearch p;
    PolylineSearch l;
    EXPECT_DOUBLE_EQ(p.currentDistance(), 20017097.419979464);
    EXPECT_DOUBLE_EQ(l.currentDistance(), 20017097.419979464);
    p.distanceQueue.entries.push_back(QueueEntry{1000000u, ElementId{}});
    l.distanceQueue.entries.push_back(QueueEntry{1000000u, ElementId{}});
    EXPECT_DOUBLE_EQ(p.currentDistance(), 9.321187352752064);
    EXPECT_DOUBLE_EQ(l.currentDistance(), 9.321187352752064);
}

TEST_F(Searches, DirectedEdgeIds) {
    AdjacencySearch s;
    struct Case {
        std::uint32_t node;
        std::uint8_t direction;
        std::uint32_t id;
        std::uint32_t reverse;
    };
    const Case cases[] = {{1001, 0, 1002, 1003}, {1001, 1, 1003, 1002}, {1002, 0, 1002, 1003},
                          {1002, 1, 1003, 1002}, {0xFFFFFFFFu, 0, 0, 1},   {0xFFFFFFFEu, 1, 0xFFFFFFFFu, 0xFFFFFFFEu}};
    for (const Case& c : cases) {
        s.cursor.currentNode = c.node;
        s.direction = c.direction;
        s.cursor.mapIndex = 5;
        const ElementId a = s.advanceId();
        EXPECT_EQ(a.number, c.id) << c.node;
        EXPECT_EQ(a.mapIndex(), 5u);
        EXPECT_EQ(a.cursorWord, 0u);
        EXPECT_EQ(s.current, a);
        EXPECT_EQ(s.reverseId().number, c.reverse) << c.node;
        EXPECT_TRUE(ElementId::isReverseOf(a, s.reverseId())) << c.node;
    }
    // Node records of the maps: odd and even addresses both occur.
    prepare(s.cursor);
    bool odd = false;
    bool even = false;
    std::vector<std::uint64_t> addresses;
    for (const ts::TileModel& t : maps_[0].model().tiles) {
        if (!t.kinds[7].written) continue;
        for (const ts::ElementModel& e : t.edges) addresses.insert(addresses.end(), e.nodeAddresses.begin(), e.nodeAddresses.end());
    }
    std::size_t k = 0;
    for (s.cursor.begin(); s.cursor.current != 0 && s.cursor.mapIndex == indexes_[0]; ++s.cursor) {
        for (s.cursor.firstNode(); s.cursor.currentNode != 0; s.cursor.nextNode(), ++k) {
            ASSERT_LT(k, addresses.size());
            const auto a = static_cast<std::uint32_t>(addresses[k]);
            (a % 2 == 0 ? even : odd) = true;
            s.direction = static_cast<std::uint8_t>(k % 2);
            const std::uint32_t up = a % 2 == 0 ? a : a + 1;
            EXPECT_EQ(s.advanceId().number, up + s.direction);
            EXPECT_EQ(s.reverseId().number, up + 1u - s.direction);
        }
    }
    EXPECT_EQ(k, addresses.size());
    EXPECT_TRUE(odd);
    EXPECT_TRUE(even);
}

TEST_F(Searches, DirectionMatches) {
    PolylineSearch s;
    const struct {
        std::uint8_t direction, reverse;
        bool matches;
    } cases[] = {{0, 0, true}, {1, 1, true}, {0, 1, false}, {1, 0, false}};
    for (const auto& c : cases) {
        s.direction = c.direction;
        s.cursor.reverse = c.reverse;
        EXPECT_EQ(s.directionMatches(), c.matches) << int{c.direction} << int{c.reverse};
    }
}

TEST_F(CursorMaps, ComposedEdgeBoxStoredOrFromTheNodes) {
    ts::TileFormat f = ts::TileFormat::all();
    f.bitSize = 8;
    f.coordinateX = 20;
    f.coordinateY = 20;
    ts::TileSpec root;
    ts::Edge stored;
    stored.x = 100;
    stored.y = 200;
    stored.box = ts::EdgeBox{90, 190, 130, 260};
    stored.nodes.resize(1);
    stored.nodes[0].delta = {5, 5};
    ts::Edge hull;
    hull.x = 100;
    hull.y = 200;
    hull.nodes.resize(3);
    hull.nodes[0].delta = {-4, 3};
    hull.nodes[1].delta = {10, 2};
    hull.nodes[2].delta = {-1, -9};
    root.edges = {stored, hull};
    ts::MapImage image = ts::namedTileMapImage(f, root, 5);
    add(image.build());
    const ts::TileModel& t = ts::tileSectionOf(image).model().tiles[0];
    // Shift 32 - 20 - 8 = 4.
    auto at = [&t](std::int64_t x, std::int64_t y) {
        return Position{t.lower.x + static_cast<std::uint32_t>(x * 16), t.lower.y + static_cast<std::uint32_t>(y * 16)};
    };
    MultiPolylineSearch s;
    prepare(s.cursor);
    ASSERT_TRUE(s.nextAccepted());
    const BoundingBoxRegion& a = s.boundingBox();
    EXPECT_EQ(a.min(), at(90, 190));
    EXPECT_EQ(a.max(), at(130, 260));
    // Kept: a changed cursor box is not read again.
    s.cursor.bbNumber = -1;
    EXPECT_EQ(s.boundingBox().max(), at(130, 260));
    ASSERT_TRUE(s.nextAccepted());
    const BoundingBoxRegion& b = s.boundingBox();
    // Nodes at (96, 203), (106, 205), (105, 196) from the start (100, 200).
    EXPECT_EQ(b.min(), at(96, 196));
    EXPECT_EQ(b.max(), at(106, 205));
    EXPECT_FALSE(s.nextAccepted());
}

}  // namespace
}  // namespace cursortest
