// The tile walks of a cursor over generated quadtrees: which tiles each state stops on, in which
// order, and how the walks prune by presence bits, minimum sizes, region and distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/TileCache.h"
#include "engine/access/TileCursor.h"
#include "engine/access/TileNode.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/MapFixture.h"
#include "support/QuadTreeGenerator.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;
using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;
using Names = std::vector<std::string>;

// Every tile owns type 0.
std::vector<unsigned> typeZero(const std::string&) { return {0}; }

BoundingBoxRegion boxOf(const ts::QuadTile& t) {
    return BoundingBoxRegion::withCorners(true, Position{t.lower.x, t.lower.y}, Position{t.upper.x, t.upper.y});
}

class TileWalk : public ts::MapFixture {
protected:
    // Adds the tree's map to the database; its index.
    std::uint16_t add(const ts::QuadTree& tree, const std::string& file) {
        const std::string path = dir_.file(file);
        ts::writeMapFile(path, tree.bytes);
        const std::int32_t index = db.addMap(path.c_str());
        EXPECT_GE(index, 0);
        trees[static_cast<std::uint16_t>(index)] = &tree;
        return static_cast<std::uint16_t>(index);
    }
    void compile(const ExternFilter& f, std::uint8_t shapes = 255) { cursor.filter().compile(db, f, shapes, cursor.state()); }
    // The name of the tile the cursor stands on, with its map index when several maps are walked.
    std::string here() const {
        const TilePosition& p = cursor.position();
        const ts::QuadTree& tree = *trees.at(p.map->mapIndex());
        for (const ts::QuadTile& t : tree.tiles) {
            if (t.address == p.address) return trees.size() > 1 ? std::to_string(p.map->mapIndex()) + ":" + t.name : t.name;
        }
        return "?";
    }
    Names walk(std::size_t limit = 1000) {
        Names out;
        for (cursor.beginWalk(); cursor.valid() && out.size() < limit; cursor.nextTile()) out.push_back(here());
        return out;
    }

    Database db{0};
    TileCursor cursor;
    std::map<std::uint16_t, const ts::QuadTree*> trees;
};

ts::QuadTree fullTree(unsigned levels = 2, std::function<std::vector<unsigned>(const std::string&)> own = typeZero) {
    ts::QuadTreeOptions o;
    o.levels = levels;
    o.ownTypes = std::move(own);
    return ts::generateQuadTree(o);
}

const Names kPreOrder = {"r",   "r0",  "r00", "r01", "r02", "r03", "r1",  "r10", "r11", "r12", "r13",
                         "r2",  "r20", "r21", "r22", "r23", "r3",  "r30", "r31", "r32", "r33"};

TEST_F(TileWalk, DepthFirstVisitsEveryTileWithChildrenInOrder) {
    const ts::QuadTree tree = fullTree();
    add(tree, "a.kvdf");
    cursor.state().state = 0;
    compile(ExternFilter());
    EXPECT_EQ(walk(), kPreOrder);
    EXPECT_FALSE(cursor.valid());
    EXPECT_EQ(cursor.stackCount(), 0u);
    // A partial tree: missing tiles are simply not there.
    const ts::QuadTree partial = [] {
        ts::QuadTreeOptions o;
        o.levels = 2;
        o.ownTypes = typeZero;
        o.exists = [](const std::string& n) { return n != "r1" && n != "r02" && n != "r3" && n.substr(0, 3) != "r2" + std::string(1, '1'); };
        return ts::generateQuadTree(o);
    }();
    trees.clear();
    db.closeAllMaps();
    add(partial, "p.kvdf");
    compile(ExternFilter());
    EXPECT_EQ(walk(), (Names{"r", "r0", "r00", "r01", "r03", "r2", "r20", "r22", "r23"}));
}

TEST_F(TileWalk, PresenceBitsPrune) {
    // Type 2 lives in r13 and r2 only; every tile owns type 0.
    const ts::QuadTree tree = fullTree(2, [](const std::string& n) {
        if (n == "r13" || n == "r2") return std::vector<unsigned>{0, 2};
        return std::vector<unsigned>{0};
    });
    add(tree, "a.kvdf");
    cursor.state().state = 0;
    ExternFilter f;
    f.addTypeCodes("41700002");
    compile(f);
    EXPECT_EQ(walk(), (Names{"r13", "r2"}));
    // The subtree of r0 has no type 2: r0's header was read, its children never.
    const std::uint16_t index = trees.begin()->first;
    auto read = [&](const char* name) {
        return TileCache::instance().holds(TileKey{index, static_cast<std::uint32_t>(tree[name].address)});
    };
    EXPECT_TRUE(read("r0"));
    EXPECT_FALSE(read("r00"));
    EXPECT_FALSE(read("r33"));
    // Only unwanted types in the root: no tile at all.
    ExternFilter absent;
    absent.addTypeCodes("41700003");
    compile(absent);
    EXPECT_EQ(walk(), Names{});
}

TEST_F(TileWalk, MinimumSizesAgainstTileSizes) {
    const ts::QuadTree tree = fullTree();
    add(tree, "a.kvdf");
    cursor.state().state = 0;
    // Coordinate units: BB.BitSize 8 gives the root a side of 2^24 = 16777216 (half its height is
    // 8388608), its children 8388608. One degree is 11930464 units: the root only.
    ExternFilter degrees;
    degrees.metreUnits = false;
    degrees.addTypeCodes("41700000(1)");
    compile(degrees);
    EXPECT_EQ(walk(), Names{"r"});
    // Half a degree (5965232) reaches the children, not the grandchildren (4194304).
    degrees.typeCodes[0].minimumSize = 5965232;
    degrees.advanceTime();
    compile(degrees);
    EXPECT_EQ(walk(), (Names{"r", "r0", "r1", "r2", "r3"}));
    // An entry equal to the tile size: considered, never visited.
    degrees.typeCodes[0].minimumSize = 16777216;
    degrees.advanceTime();
    compile(degrees);
    EXPECT_EQ(walk(), Names{});
    TilePosition root;
    root.setRoot(*MapManager::instance().getMap(trees.begin()->first));
    cursor.beginWalk();
    cursor.setTile(root);
    EXPECT_EQ(cursor.sizeMetric(), 16777216u);
    EXPECT_EQ(cursor.childSize(16777216), 8388608u);

    // Metres: the root's packed size by the tile-size rule, worked with Python: y = 0x21000000
    // picks cosine entry 528 (1692181402), w = 6610083, h = 8388608, so h wins: 8192^2 | 10 << 27
    // = 1409286144; the child size is one exponent step less, 1275068416. 60000 m pack to
    // 1381691076, between the two.
    ExternFilter metres;
    metres.addTypeCodes("41700000(60000)");
    compile(metres);
    EXPECT_EQ(walk(), Names{"r"});
    cursor.setTile(root);
    EXPECT_EQ(cursor.sizeMetric(), 1409286144u);
    EXPECT_EQ(cursor.tile().packedSize(), 1409286144u);  // cached in the decoded tile
    EXPECT_EQ(cursor.childSize(1409286144u), 1275068416u);
    EXPECT_EQ(packedTileSize(boxOf(tree["r"])), 1409286144u);
    // The entry equal to the tile size passes tileAccepted but not worthVisiting.
    metres.typeCodes[0].minimumSize = 1409286144u;
    metres.advanceTime();
    compile(metres);
    EXPECT_EQ(walk(), Names{});
    cursor.setTile(root);
    ASSERT_NE(cursor.currentMapFilter(), nullptr);
    EXPECT_TRUE(cursor.tileAccepted());
    EXPECT_FALSE(cursor.worthVisiting());
    EXPECT_FALSE(cursor.subTileAccepted(boxOf(tree["r0"])));
    metres.typeCodes[0].minimumSize = 1409286143u;
    metres.advanceTime();
    compile(metres);
    EXPECT_EQ(walk(), Names{"r"});
}

TEST_F(TileWalk, ARegionOverOneQuadrant) {
    const ts::QuadTree tree = fullTree();
    add(tree, "a.kvdf");
    cursor.state().state = 0;
    // Strictly inside r2 (upper x half, lower y half): it touches none of the other quadrants.
    const ts::QuadTile& q = tree["r2"];
    ExternFilter f;
    f.setRegion(BoundingBoxRegion(Position{q.lower.x + 1, q.lower.y + 1}, Position{q.upper.x - 1, q.upper.y - 1}));
    compile(f);
    EXPECT_EQ(walk(), (Names{"r", "r2", "r20", "r21", "r22", "r23"}));
    // Inside r21 alone.
    const ts::QuadTile& s = tree["r21"];
    f.setRegion(BoundingBoxRegion(Position{s.lower.x + 5, s.lower.y + 5}, Position{s.lower.x + 6, s.lower.y + 6}));
    compile(f);
    EXPECT_EQ(walk(), (Names{"r", "r2", "r21"}));
}

TEST_F(TileWalk, AtAPositionOneChainPerMapWithTolerances) {
    // Widths 16 and 15 with BB.BitSize 8: 2 << max(8, 9) = 1024.
    ts::QuadTreeOptions o;
    o.levels = 2;
    o.coordinateY = 15;
    o.ownTypes = typeZero;
    const ts::QuadTree first = ts::generateQuadTree(o);
    o.extraEntries = {{"BB.MinX", "100"}, {"BB.MaxX", "110"}};  // a box far from the tiles
    const ts::QuadTree away = ts::generateQuadTree(o);
    o.extraEntries = {};
    o.coordinateX = 20;
    o.coordinateY = 20;  // 2 << 4 = 32
    const ts::QuadTree third = ts::generateQuadTree(o);
    add(first, "a.kvdf");
    add(away, "b.kvdf");
    add(third, "c.kvdf");
    const ts::QuadTile& t = first["r21"];
    cursor.state().state = 1;
    cursor.state().position = Position{t.lower.x + 100, t.lower.y + 200};
    compile(ExternFilter());
    auto stops = [&] {
        std::vector<std::pair<std::string, std::uint32_t>> out;
        for (cursor.beginWalk(); cursor.valid() && out.size() < 100; cursor.nextTile()) out.push_back({here(), cursor.tolerance()});
        return out;
    };
    using Stops = std::vector<std::pair<std::string, std::uint32_t>>;
    // The element is all zero: map 0 is the reference map and has no tolerance.
    EXPECT_EQ(stops(), (Stops{{"0:r", 0}, {"0:r2", 0}, {"0:r21", 0}, {"2:r", 32}, {"2:r2", 32}, {"2:r21", 32}}));
    // Map 2 is the reference map.
    cursor.state().element.mapWord = 2;
    EXPECT_EQ(stops(), (Stops{{"0:r", 1024}, {"0:r2", 1024}, {"0:r21", 1024}, {"2:r", 0}, {"2:r2", 0}, {"2:r21", 0}}));
    // With a reference address the tolerances of both maps add up.
    cursor.state().element = ElementId{0, 12345, 1};
    EXPECT_EQ(stops(), (Stops{{"0:r", 1024 + 1024}, {"0:r2", 2048}, {"0:r21", 2048}, {"2:r", 32 + 1024}, {"2:r2", 1056}, {"2:r21", 1056}}));
    // A region without the position: nothing.
    ExternFilter elsewhere;
    elsewhere.setRegion(BoundingBoxRegion(Position{1, 1}, Position{2, 2}));
    compile(elsewhere);
    EXPECT_EQ(stops(), Stops{});
    // With minimum sizes the chain ends where the tiles get too small (coordinate units).
    ExternFilter sized;
    sized.metreUnits = false;
    sized.addTypeCodes("41700000(0.5)");
    compile(sized);
    EXPECT_EQ(stops().size(), 4u);  // r and r2 of maps 0 and 2
}

TEST_F(TileWalk, AtAnAddressOneTile) {
    const ts::QuadTree tree = fullTree();
    const ts::QuadTree other = fullTree();
    const std::uint16_t a = add(tree, "a.kvdf");
    const std::uint16_t b = add(other, "b.kvdf");
    compile(ExternFilter());
    const ts::QuadTile& t = tree["r21"];
    struct Case {
        const char* what;
        std::int32_t state;
        std::uint16_t map;
        std::uint64_t address;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"inside r21's own data", 2, a, t.address + 1, {"0:r21"}},
        {"the last bit of r21", 3, a, t.ownDataEnd - 1, {"0:r21"}},
        {"inside the root", 2, b, other["r"].address + 2, {"1:r"}},
        {"r21's first bit", 2, a, t.address, {}},
        {"the root's first bit", 3, a, tree["r"].address, {}},
        {"beyond the map", 2, a, tree.tiles.back().subtreeEnd + 10, {}},
        {"a map index never loaded", 2, 9, t.address + 1, {}},
    };
    for (const Case& c : cases) {
        cursor.state().state = c.state;
        cursor.state().element = ElementId{0, static_cast<std::uint32_t>(c.address), c.map};
        EXPECT_EQ(walk(), c.expected) << c.what;
    }
    // An inactive map: the compiled filter still has its table.
    cursor.state().element = ElementId{0, static_cast<std::uint32_t>(t.address + 1), a};
    db.selectMaps("nothing=matches");
    EXPECT_EQ(walk(), Names{});
    db.selectMaps("");
    EXPECT_EQ(walk(), Names{"0:r21"});
    // Map a without a filter of its own: the lower bound would be b's.
    struct OnlyB : MapPredicate {
        bool accept(const Map& m) const override { return m.mapIndex() == 1; }
    } onlyB;
    ExternFilter f;
    f.mapPredicate = &onlyB;
    compile(f);
    ASSERT_EQ(cursor.filter().mapFilters.size(), 1u);
    EXPECT_EQ(walk(), Names{});
    cursor.state().element = ElementId{0, static_cast<std::uint32_t>(other["r21"].address + 1), b};
    EXPECT_EQ(walk(), Names{"1:r21"});
}

TEST_F(TileWalk, ByDistanceNearestFirst) {
    const ts::QuadTree tree = fullTree();
    add(tree, "a.kvdf");
    const ts::QuadTile& t = tree["r21"];
    const Position p{t.lower.x + 1000, t.lower.y + 3000};
    cursor.state().state = 4;
    cursor.state().position = p;
    auto stops = [&](PackedDistance limit) {
        cursor.state().maxDistance = limit;
        compile(ExternFilter());
        std::vector<std::pair<std::string, PackedDistance>> out;
        for (cursor.beginWalk(); cursor.valid() && out.size() < 100; cursor.nextTile()) {
            out.push_back({here(), boxOf(tree[here()]).packedDistanceTo(p)});
            // The tile's entry stays at the top of the queue while the cursor stands on it.
            EXPECT_EQ(cursor.frontDistance(), out.back().second);
        }
        EXPECT_EQ(cursor.frontDistance(), 0xFFFFFFFFu);
        EXPECT_EQ(cursor.queueCapacity(), 0u);  // released at the end
        return out;
    };
    // Every tile, in non-decreasing distance; the distances by the rectangle rule.
    auto all = stops(0xFFFFFFFFu);
    ASSERT_EQ(all.size(), tree.tiles.size());
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].second, all[i].second) << all[i].first;
    Names visited;
    for (auto& s : all) visited.push_back(s.first);
    std::sort(visited.begin(), visited.end());
    Names everyTile = kPreOrder;
    std::sort(everyTile.begin(), everyTile.end());
    EXPECT_EQ(visited, everyTile);
    // Distance 0: the chain holding the position.
    Names chain;
    for (auto& s : stops(0)) chain.push_back(s.first);
    EXPECT_EQ(chain, (Names{"r", "r2", "r21"}));
    // A finite distance: exactly the tiles within it.
    const PackedDistance limit = boxOf(tree["r20"]).packedDistanceTo(p);
    ASSERT_GT(limit, 0u);
    Names within;
    for (auto& s : stops(limit)) within.push_back(s.first);
    Names expected;
    for (const ts::QuadTile& q : tree.tiles) {
        if (boxOf(q).packedDistanceTo(p) <= limit) expected.push_back(q.name);
    }
    std::sort(within.begin(), within.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(within, expected);
    EXPECT_LT(expected.size(), tree.tiles.size());
}

TEST_F(TileWalk, ByDistanceTheNearerMapFirst) {
    ts::QuadTreeOptions o;
    o.levels = 1;
    o.ownTypes = typeZero;
    const ts::QuadTree far = ts::generateQuadTree(o);
    o.anchorX = 0x60000000u;
    const ts::QuadTree near = ts::generateQuadTree(o);
    add(far, "far.kvdf");
    add(near, "near.kvdf");
    cursor.state().state = 4;
    cursor.state().position = Position{0x60000000u + 100, 0x20000000u + 100};
    cursor.state().maxDistance = 0xFFFFFFFFu;
    compile(ExternFilter());
    const Names order = walk();
    ASSERT_EQ(order.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(order[i].substr(0, 2), "1:") << i;
    for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(order[i].substr(0, 2), "0:") << i;
    EXPECT_EQ(order[0], "1:r");
    EXPECT_EQ(order[5], "0:r");
}

TEST_F(TileWalk, MapsInAscendingIndexWhateverTheOrderOfAdding) {
    ts::QuadTreeOptions o;
    o.levels = 1;
    o.ownTypes = typeZero;
    std::vector<ts::QuadTree> t;
    for (std::uint32_t i = 0; i < 3; ++i) {
        o.anchorX = 0x10000000u * (i + 1);
        t.push_back(ts::generateQuadTree(o));
    }
    // Indexes by loading the files first in a third order: c 0, a 1, b 2.
    std::vector<ts::PlacedMap> placed;
    for (int i = 0; i < 3; ++i) placed.push_back(ts::writeMapFile(dir_.file("m" + std::to_string(i) + ".kvdf"), t[static_cast<std::size_t>(i)].bytes));
    for (int i : {2, 0, 1}) ASSERT_NE(load(placed[static_cast<std::size_t>(i)]), nullptr);
    // The database adds them b, c, a.
    for (int i : {1, 2, 0}) {
        const std::int32_t index = db.addMap(placed[static_cast<std::size_t>(i)].path.c_str());
        ASSERT_EQ(index, (i + 1) % 3);
        trees[static_cast<std::uint16_t>(index)] = &t[static_cast<std::size_t>(i)];
    }
    cursor.state().state = 0;
    compile(ExternFilter());
    EXPECT_EQ(walk(), (Names{"0:r", "0:r0", "0:r1", "0:r2", "0:r3", "1:r", "1:r0", "1:r1", "1:r2", "1:r3", "2:r",
                             "2:r0", "2:r1", "2:r2", "2:r3"}));
    cursor.state().state = 4;
    cursor.state().maxDistance = 0xFFFFFFFFu;
    cursor.state().position = Position{0x10000000u + 5, 0x20000000u + 5};  // in a's root
    compile(ExternFilter());
    const Names byDistance = walk();
    ASSERT_EQ(byDistance.size(), 15u);
    EXPECT_EQ(byDistance[0], "1:r");
}

TEST_F(TileWalk, ADeepChainEndsAtLevel32) {
    const ts::QuadTree chain = ts::chainQuadTree(40, 8);
    add(chain, "chain.kvdf");
    struct Case {
        std::int32_t state;
        bool metres;
        std::uint32_t deepest;
        std::size_t count;
    };
    // Levels 8 to 32: the root, then four tiles at each of depths 1 to 24; at level 32 (a side of
    // one unit) no tile has children. In metres a level-32 tile has the packed size 0, which no
    // minimum size is below: such tiles are not worth visiting. State 1 follows one chain and stops
    // wherever the tile owns a wanted type.
    const std::vector<Case> cases = {
        {0, false, 32, 1 + 24 * 4}, {4, false, 32, 1 + 24 * 4}, {1, false, 32, 25},
        {0, true, 31, 1 + 23 * 4},  {4, true, 31, 1 + 23 * 4},  {1, true, 32, 25},
    };
    for (const Case& c : cases) {
        cursor.state().state = c.state;
        cursor.state().maxDistance = 0xFFFFFFFFu;
        cursor.state().position = Position{chain["r"].lower.x + 1, chain["r"].lower.y + 1};
        ExternFilter f;
        f.metreUnits = c.metres;
        compile(f);
        std::size_t count = 0;
        std::uint32_t deepest = 0;
        for (cursor.beginWalk(); cursor.valid() && count < 1000; cursor.nextTile()) {
            ++count;
            deepest = std::max(deepest, tileLevel(*cursor.position().map, cursor.position().depth));
            EXPECT_LE(cursor.stackCount(), TileCursor::kStackSize);
        }
        EXPECT_EQ(deepest, c.deepest) << c.state << c.metres;
        EXPECT_EQ(count, c.count) << c.state << c.metres;
    }
}

TEST_F(TileWalk, WalkingTwiceKeepsTheCountsRight) {
    const ts::QuadTree tree = fullTree();
    add(tree, "a.kvdf");
    cursor.state().state = 0;
    compile(ExternFilter());
    EXPECT_EQ(walk().size(), 21u);
    TileNode* first = cursor.node();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->referenceCount, 2);  // the cache's and the cursor's
    EXPECT_EQ(walk().size(), 21u);
    TileNode* last = cursor.node();
    EXPECT_EQ(first->referenceCount, last == first ? 2 : 1);
    cursor.releaseTile();
    EXPECT_EQ(last->referenceCount, 1);
    EXPECT_EQ(first->referenceCount, 1);
    // Collecting ranges twice on a bare cursor as well.
    FilterSet set;
    cursor.state().state = 5;
    cursor.collectRanges(set);
    cursor.collectRanges(set);
    TileNode* after = cursor.node();
    ASSERT_NE(after, nullptr);
    cursor.releaseTile();
    EXPECT_EQ(after->referenceCount, 1);
}

// The ranges by the rules, over the writer's model: a tile that meets the region adds its own data,
// or its whole subtree when the region's box holds its four corners.
std::vector<std::pair<std::uint64_t, std::uint64_t>> expectedRanges(const ts::QuadTree& tree, const BoundingBoxRegion& region) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> raw;
    std::function<void(int)> visit = [&](int i) {
        const ts::QuadTile& t = tree.tiles[static_cast<std::size_t>(i)];
        const BoundingBoxRegion b = boxOf(t);
        if (!region.intersects(b)) return;
        bool covers = true;
        for (int c = 0; c < 4; ++c) covers = covers && region.contains(b.corner(c));
        bool hasChildren = false;
        for (int c : t.children) hasChildren = hasChildren || c >= 0;
        if (covers && hasChildren) {
            raw.push_back({t.address, t.subtreeEnd});
            return;
        }
        raw.push_back({t.address, t.ownDataEnd});
        for (int c : t.children) {
            if (c >= 0) visit(c);
        }
    };
    visit(0);
    std::sort(raw.begin(), raw.end());
    std::vector<std::pair<std::uint64_t, std::uint64_t>> joined;
    for (auto& r : raw) {
        if (!joined.empty() && r.first <= joined.back().second) {
            joined.back().second = std::max(joined.back().second, r.second);
        } else {
            joined.push_back(r);
        }
    }
    return joined;
}

TEST_F(TileWalk, CollectedRangesFollowTheModel) {
    const ts::QuadTree tree = fullTree(3);
    const std::uint16_t index = add(tree, "a.kvdf");
    cursor.state().state = 5;
    auto collect = [&](const BoundingBoxRegion& region) {
        ExternFilter f;
        f.setRegion(region);
        compile(f);
        FilterSet set;
        set.add(IdInterval(ElementId{0, 1, 7}, ElementId{0, 2, 7}, 3));  // emptied first
        cursor.collectRanges(set);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
        for (const IdInterval& r : set) {
            EXPECT_EQ(r.lowestIncluded().mapIndex(), index);
            out.push_back({r.lowestIncluded().number, std::uint64_t{r.highestIncluded().number} + 1});
        }
        return out;
    };
    // The region is r2's box itself: r2's subtree comes as one range.
    const BoundingBoxRegion quadrant = boxOf(tree["r2"]);
    const auto ranges = collect(quadrant);
    EXPECT_EQ(ranges, expectedRanges(tree, quadrant));
    const ts::QuadTile& q = tree["r2"];
    EXPECT_TRUE(std::any_of(ranges.begin(), ranges.end(),
                            [&](auto& r) { return r.first <= q.address && q.subtreeEnd <= r.second; }));
    // A region strictly inside r21: nothing is covered.
    const ts::QuadTile& s = tree["r21"];
    const BoundingBoxRegion inner(Position{s.lower.x + 3, s.lower.y + 3}, Position{s.upper.x - 3, s.upper.y - 3});
    EXPECT_EQ(collect(inner), expectedRanges(tree, inner));
    // The whole globe covers the root: one range over the whole tree.
    const BoundingBoxRegion globe(Position{0, 0}, Position{0xFFFFFFFFu, 0xFFFFFFFFu});
    EXPECT_EQ(collect(globe), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{tree["r"].address, tree["r"].subtreeEnd}}));
    // With a type restriction nothing is covered, every tile adds its own data, and they join.
    ExternFilter typed;
    typed.addTypeCodes("41700000");
    compile(typed);
    FilterSet set;
    cursor.collectRanges(set);
    ASSERT_EQ(set.iterative_size(), 1u);
    EXPECT_EQ(set.begin()->lowestIncluded().number, tree["r"].address);
    EXPECT_EQ(std::uint64_t{set.begin()->highestIncluded().number} + 1, tree["r"].subtreeEnd);
}

}  // namespace
