// The adjacency search over writer maps: the directed edges at every node of a dense cross-ordered
// tile, with and without the tile's edge index, exclude-reverse and the one-way modes; the index's
// growth in the tile cache's bytes; map seams; the search's flags. Expected ids come from the
// writer's model (record addresses rounded up to even, plus 1 for the reversed visit), expected
// index sizes from the model's element extents and node counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/access/TileCache.h"
#include "engine/access/TileEdgeIndex.h"
#include "engine/access/TileNode.h"
#include "support/DenseEdgeTile.h"

namespace searchtest {
namespace {

constexpr unsigned kDenseElements = 36;

struct Visit {
    std::uint32_t number;
    std::uint32_t element;  // the element's number in its tile
};

MapSpec edgeMap(ts::TileSpec tile, bool crossEdges) {
    MapSpec s;
    s.format = searchFormat();
    s.root = std::move(tile);
    if (crossEdges) s.extra = {{"Order.edge", "cross"}};
    return s;
}

std::uint32_t even(std::uint64_t recordAddress) {
    return static_cast<std::uint32_t>((recordAddress + 1) & ~std::uint64_t{1});
}

// Per node position, the directed numbers whose first node in travel direction it is; the
// reversed visits of one-way elements and the forward ones listed apart for the direction modes.
struct NodeEdges {
    std::set<std::uint32_t> all;
    std::set<std::uint32_t> oneWayForward;
    std::set<std::uint32_t> oneWayReversed;
};

using NodeKey = std::pair<std::uint32_t, std::uint32_t>;

std::map<NodeKey, NodeEdges> edgesByNode(const ts::TileModel& tile) {
    std::map<NodeKey, NodeEdges> out;
    for (const ts::ElementModel& e : tile.edges) {
        const std::vector<ts::TilePoint> nodes = ts::nodePositions(e);
        for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
            const std::uint32_t forward = even(e.nodeAddresses[k]);
            NodeEdges& from = out[{nodes[k].x, nodes[k].y}];
            NodeEdges& to = out[{nodes[k + 1].x, nodes[k + 1].y}];
            from.all.insert(forward);
            to.all.insert(forward + 1);
            if (e.oneWay) {
                from.oneWayForward.insert(forward);
                to.oneWayReversed.insert(forward + 1);
            }
        }
    }
    return out;
}

std::vector<Visit> walk(AdjacencySearch& s, bool found) {
    std::vector<Visit> out;
    for (bool v = found; v; v = s.valid != 0) {
        out.push_back({s.edgeNumber(), s.cursor.elementNumber()});
        s.next();
    }
    return out;
}

std::set<std::uint32_t> numbers(const std::vector<Visit>& visits) {
    std::set<std::uint32_t> out;
    for (const Visit& v : visits) out.insert(v.number);
    return out;
}

std::set<std::uint32_t> without(std::set<std::uint32_t> s, const std::set<std::uint32_t>& gone) {
    for (std::uint32_t n : gone) s.erase(n);
    return s;
}

// The elements the first extension indexes for a query at cross distance c with tolerance 0: up
// to and including the first whose extent lies below c, all when none does.
std::uint32_t indexedFor(const std::vector<std::uint32_t>& extents, std::uint32_t c) {
    for (std::uint32_t i = 0; i < extents.size(); ++i) {
        if (extents[i] < c) return i + 1;
    }
    return static_cast<std::uint32_t>(extents.size());
}

// The index's own accounting is seen only while no decoded edge table serves the tiles.
struct TablesOff {
    TablesOff() : share(DecodedEdgeTable::budgetShare) { DecodedEdgeTable::budgetShare = 0.0; }
    ~TablesOff() { DecodedEdgeTable::budgetShare = share; }
    double share;
};

class AdjacencySearches : public SearchMaps {
protected:
    static std::vector<std::uint32_t> extents(const ts::TileModel& t) {
        std::vector<std::uint32_t> out;
        for (const ts::ElementModel& e : t.edges) out.push_back(ts::elementExtent(t, e));
        return out;
    }
    // Bytes of an index of the first k elements: a seek entry each and a sorted entry per node.
    static std::uint32_t indexBytes(const ts::TileModel& t, std::uint32_t k) {
        std::uint32_t nodes = 0;
        for (std::uint32_t i = 0; i < k; ++i) nodes += static_cast<std::uint32_t>(1 + t.edges[i].nodes.size());
        return 8 * (k + nodes + 8);
    }
    // A plain walk over every edge decodes the tiles, so that later growth is the index's alone.
    static void decodeAll(Database& in) {
        PolylineSearch plain;
        for (bool v = plain.begin(in, ExternFilter()); v; v = plain.valid != 0) plain.next();
    }
    // The numbers found at the position, arriving on the given element.
    std::set<std::uint32_t> at(const ts::TilePoint& p, const AddedMap& m, std::uint32_t arrivedOn, bool exclude,
                               const ExternFilter& filter = ExternFilter()) {
        return at(db, p, m, arrivedOn, exclude, filter);
    }
    static std::set<std::uint32_t> at(Database& in, const ts::TilePoint& p, const AddedMap& m, std::uint32_t arrivedOn,
                                      bool exclude, const ExternFilter& filter = ExternFilter()) {
        AdjacencySearch s;
        return numbers(walk(s, s.beginAt(in, Position{p.x, p.y}, ElementId{0, arrivedOn, m.index}, exclude, filter)));
    }
};

TEST_F(AdjacencySearches, EveryNodeWithAndWithoutIndex) {
    const AddedMap indexed = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    Database twinDatabase(0);
    const AddedMap plain = add(edgeMap(ts::denseEdgeTile(kDenseElements), false), twinDatabase);
    ASSERT_EQ(indexed.model.tiles.size(), 1u);
    const ts::TileModel& t = indexed.model.tiles[0];
    ASSERT_EQ(t.edges.size(), kDenseElements);
    ASSERT_GT(t.kinds[7].records, AdjacencySearch::kIndexedRecords);
    const std::map<NodeKey, NodeEdges> expected = edgesByNode(t);
    // The twin, in a database of its own, differs in its header only.
    const std::map<NodeKey, NodeEdges> twin = edgesByNode(plain.model.tiles[0]);
    ASSERT_EQ(expected.size(), twin.size());
    std::size_t shared = 0;
    ExternFilter adjacency;
    adjacency.directionRestriction = 2;
    ExternFilter incidency;
    incidency.directionRestriction = 3;
    for (const auto& [key, edges] : expected) {
        const ts::TilePoint p{key.first, key.second};
        SCOPED_TRACE(testing::Message() << "node " << p.x << "," << p.y);
        if (edges.all.size() > 2) ++shared;
        AdjacencySearch s;
        const std::vector<Visit> visits =
            walk(s, s.beginAt(db, Position{p.x, p.y}, ElementId{0, 0, indexed.index}, false, ExternFilter()));
        EXPECT_EQ(numbers(visits), edges.all);
        // Through the index the elements come largest number first.
        for (std::size_t i = 1; i < visits.size(); ++i) EXPECT_LE(visits[i].element, visits[i - 1].element);
        EXPECT_EQ(at(twinDatabase, p, plain, 0, false), twin.at(key).all);
        // Arriving on the reverse of one of them leaves that one out.
        const std::uint32_t first = *edges.all.begin();
        EXPECT_EQ(at(p, indexed, first ^ 1u, true), without(edges.all, {first}));
        EXPECT_EQ(at(p, indexed, first ^ 1u, false), edges.all);
        EXPECT_EQ(at(p, indexed, 0, false, adjacency), without(edges.all, edges.oneWayReversed));
        EXPECT_EQ(at(p, indexed, 0, false, incidency), without(edges.all, edges.oneWayForward));
    }
    // The fixture is dense: many positions are shared by several elements.
    EXPECT_GT(shared, expected.size() / 2);
}

// The element test through the index: the filter's types and region decide, the edge test keeps
// the position.
TEST_F(AdjacencySearches, FilterTypesAndRegion) {
    const AddedMap m = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    const std::map<NodeKey, NodeEdges> expected = edgesByNode(m.model.tiles[0]);
    // The position shared by the most edges.
    auto busiest = expected.begin();
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it->second.all.size() > busiest->second.all.size()) busiest = it;
    }
    const ts::TilePoint p{busiest->first.first, busiest->first.second};
    ASSERT_GT(busiest->second.all.size(), 2u);
    auto with = [](const std::string& types, RegionPtr region) {
        ExternFilter f;
        if (!types.empty()) f.addTypeCodes(types);
        if (region) f.region = std::move(region);
        return f;
    };
    const Position q{p.x, p.y};
    const RegionPtr around = std::make_shared<BoundingBoxRegion>(Position{q.x - 16, q.y - 16}, Position{q.x + 16, q.y + 16});
    // Outside the tile, so no element's box meets it.
    const RegionPtr elsewhere = std::make_shared<BoundingBoxRegion>(Position{0x10000000u, 0x10000000u},
                                                                    Position{0x10001000u, 0x10001000u});
    struct Case {
        const char* name;
        ExternFilter filter;
        bool found;
    };
    const Case cases[] = {
        {"every type", with("", nullptr), true},
        {"type 0", with(typeCode(0), nullptr), true},
        {"only type 1", with(typeCode(1), nullptr), false},
        {"region at the node", with("", around), true},
        {"region elsewhere", with("", elsewhere), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(at(p, m, 0, false, c.filter), c.found ? busiest->second.all : std::set<std::uint32_t>{});
    }
}

TEST_F(AdjacencySearches, DenseTileIsWrittenInCrossOrder) {
    const AddedMap m = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    const std::vector<std::uint32_t> e = extents(m.model.tiles[0]);
    ASSERT_EQ(e.size(), kDenseElements);
    EXPECT_TRUE(std::is_sorted(e.begin(), e.end(), [](std::uint32_t a, std::uint32_t b) { return a > b; }));
    // Not all alike, so extension can stop early.
    EXPECT_GT(e.front(), e.back());
}

// A tile of the dense fixture's first six elements cut to the given number of edge node records.
ts::EdgeNode nodeBy(std::int64_t dx, std::int64_t dy) {
    ts::EdgeNode n;
    n.delta = {dx, dy};
    return n;
}

ts::TileSpec tileWithRecords(std::uint32_t records) {
    ts::TileSpec t = ts::denseEdgeTile(6);
    std::uint32_t total = 0;
    for (const ts::Edge& e : t.edges) total += static_cast<std::uint32_t>(e.nodes.size());
    for (ts::Edge& e : t.edges) {
        while (total > records && e.nodes.size() > 1) {
            e.nodes.pop_back();
            --total;
        }
    }
    return t;
}

TEST_F(AdjacencySearches, IndexOnlyForCrossEdgesAndMoreThanTenRecords) {
    const TablesOff off;
    struct Case {
        std::uint32_t records;
        bool cross;
        bool index;
    };
    const Case cases[] = {{10, true, false}, {11, true, true}, {12, false, false}, {24, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, cross " << c.cross);
        const ts::TileSpec tile = c.records == 24 ? ts::denseEdgeTile(12) : tileWithRecords(c.records);
        Database one(0);
        const AddedMap m = add(edgeMap(tile, c.cross), one);
        const ts::TileModel& t = m.model.tiles[0];
        ASSERT_EQ(t.kinds[7].records, c.records);
        decodeAll(one);
        const std::uint32_t before = decodedTileBytes;
        // A query at the tile's last element's start: every element is indexed up to it.
        const ts::TilePoint q = t.edges.back().start;
        const std::uint32_t k = indexedFor(extents(t), crossDistance(Position{ts::tileCentreOf(t).x, ts::tileCentreOf(t).y},
                                                                     Position{q.x, q.y}));
        EXPECT_FALSE(at(one, q, m, 0, false).empty());
        EXPECT_EQ(decodedTileBytes - before, c.index ? indexBytes(t, k) : 0u);
    }
}

TEST_F(AdjacencySearches, QueryBeyondEveryNodeIndexesTheFirstElementOnly) {
    const TablesOff off;
    const AddedMap m = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    const ts::TileModel& t = m.model.tiles[0];
    decodeAll(db);
    const std::uint32_t before = decodedTileBytes;
    // Just inside the tile's lower corner: its cross distance from the centre is nearly half the
    // tile's side, beyond every node and every element's extent.
    const ts::TilePoint corner{t.lower.x + 16, t.lower.y + 16};
    const Position centre{ts::tileCentreOf(t).x, ts::tileCentreOf(t).y};
    const std::uint32_t c = crossDistance(centre, Position{corner.x, corner.y});
    for (const ts::ElementModel& e : t.edges) {
        for (const ts::TilePoint& n : ts::nodePositions(e)) ASSERT_LT(crossDistance(centre, Position{n.x, n.y}), c);
    }
    ASSERT_LT(extents(t).front(), c);
    AdjacencySearch s;
    EXPECT_FALSE(s.beginAt(db, Position{corner.x, corner.y}, ElementId{0, 0, m.index}, false, ExternFilter()));
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(decodedTileBytes - before, 8 * (1 + (1 + t.edges[0].nodes.size()) + 8));
}

TEST_F(AdjacencySearches, QueriesCloserToTheCentreGrowOneIndex) {
    const TablesOff off;
    const AddedMap m = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    const ts::TileModel& t = m.model.tiles[0];
    const std::vector<std::uint32_t> e = extents(t);
    const Position centre{ts::tileCentreOf(t).x, ts::tileCentreOf(t).y};
    // Node positions by decreasing cross distance: one far out, one much nearer the centre.
    std::vector<std::pair<std::uint32_t, ts::TilePoint>> nodes;
    for (const ts::ElementModel& el : t.edges) {
        for (const ts::TilePoint& n : ts::nodePositions(el)) nodes.push_back({crossDistance(centre, Position{n.x, n.y}), n});
    }
    std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto& far = nodes.front();
    const auto& near = nodes[nodes.size() * 3 / 4];
    ASSERT_GT(far.first, near.first);
    const std::uint32_t k1 = indexedFor(e, far.first);
    const std::uint32_t k2 = std::max(k1, indexedFor(e, near.first));
    ASSERT_LT(k1, k2);
    decodeAll(db);
    const std::uint32_t before = decodedTileBytes;
    EXPECT_FALSE(at(far.second, m, 0, false).empty());
    EXPECT_EQ(decodedTileBytes - before, indexBytes(t, k1));
    EXPECT_FALSE(at(near.second, m, 0, false).empty());
    EXPECT_EQ(decodedTileBytes - before, indexBytes(t, k2));
    // Asking again changes nothing.
    EXPECT_FALSE(at(far.second, m, 0, false).empty());
    EXPECT_EQ(decodedTileBytes - before, indexBytes(t, k2));
}

TEST_F(AdjacencySearches, PurgeGivesBackTheIndex) {
    const AddedMap m = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    const ts::TilePoint q = m.model.tiles[0].edges[3].start;
    AdjacencySearch s;
    ASSERT_TRUE(s.beginAt(db, Position{q.x, q.y}, ElementId{0, 0, m.index}, false, ExternFilter()));
    TileNode* node = s.cursor.node();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->attachment, nullptr);
    const std::uint32_t held = node->capacity() + node->attachment->byteSize() + TileNode::kNodeBytes;
    while (s.valid != 0) s.nextOrStop();
    EXPECT_FALSE(s.cursor.hasTile());
    const std::uint32_t before = decodedTileBytes;
    TileCache::instance().purge();
    EXPECT_EQ(before - decodedTileBytes, held);
}

TEST_F(AdjacencySearches, FlagsAndTheEndOfTheWalk) {
    const AddedMap m = add(edgeMap(ts::denseEdgeTile(kDenseElements), true));
    const ts::TilePoint q = m.model.tiles[0].edges[0].start;
    AdjacencySearch s;
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.valid, 0);
    ASSERT_TRUE(s.beginAt(db, Position{q.x, q.y}, ElementId{0, 0, m.index}, false, ExternFilter()));
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(s.valid, 1);
    while (s.valid != 0) s.next();
    EXPECT_EQ(s.running, 1);
    try {
        s.next();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "feature iterator is not valid! (++)");
    }
    // Begun again at the same node it finds the same first edge; nextOrStop lets the tile go at
    // the end.
    ASSERT_TRUE(s.beginAt(db, Position{q.x, q.y}, ElementId{0, 0, m.index}, false, ExternFilter()));
    EXPECT_TRUE(s.cursor.hasTile());
    while (s.valid != 0) s.nextOrStop();
    EXPECT_FALSE(s.cursor.hasTile());
}

// Two maps over one area: the second's nodes lie off the first's by 2 and by 6 coordinate units
// (32 and 96 engine units). Walked from the first map's element, the second map is matched with
// the sum of both maps' coordinate steps (32 each here), so only the nearer edge comes.
TEST_F(AdjacencySearches, MapSeamMatchesWithinTheJointTolerance) {
    ts::TileSpec first;
    ts::Edge arrive;
    arrive.x = 500000;
    arrive.y = 500000;
    arrive.nodes = {nodeBy(1000, 0)};
    first.edges = {arrive};
    const AddedMap a = add(edgeMap(first, false));
    ts::TileSpec second;
    ts::Edge nearEdge;
    nearEdge.x = 501002;
    nearEdge.y = 500000;
    nearEdge.nodes = {nodeBy(0, 3000)};
    ts::Edge farEdge;
    farEdge.x = 501000;
    farEdge.y = 500006;
    farEdge.nodes = {nodeBy(0, 4000)};
    second.edges = {nearEdge, farEdge};
    const AddedMap b = add(edgeMap(second, false));
    ASSERT_EQ(b.model.tiles[0].edges.size(), 2u);
    const ts::ElementModel& arrived = a.model.tiles[0].edges[0];
    const ts::TilePoint node = arrived.nodes[0];
    AdjacencySearch s;
    std::vector<std::pair<std::uint16_t, std::uint32_t>> found;
    for (bool v = s.beginAt(db, Position{node.x, node.y}, ElementId{0, even(arrived.nodeAddresses[0]), a.index}, true,
                            ExternFilter());
         v; v = s.valid != 0) {
        found.push_back({s.cursor.mapIndex, s.edgeNumber()});
        s.next();
    }
    const std::uint32_t nearForward = even(b.model.tiles[0].edges[0].nodeAddresses[0]);
    EXPECT_EQ(found, (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{b.index, nearForward}}));
}

}  // namespace
}  // namespace searchtest
