// The ordered mode of the searches through their distance queues: results nearest first within
// the radius, compared with distances computed from the writer's model (the packed distance of
// each element's model geometry from the query), ties between fills, one result per type code and
// the queue's storage. Radii are placed between model distances, never on one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/PointSearch.h"
#include "support/RandomTileMap.h"

namespace searchtest {
namespace {

using Key = std::pair<std::uint16_t, std::uint64_t>;  // map index, record address

ts::Poi poiAt(std::uint32_t type, std::uint32_t x, std::uint32_t y) {
    ts::Poi p;
    p.type = type;
    p.x = x;
    p.y = y;
    return p;
}

// Deterministic scatter of n points of types 0 to 3 within spread coordinate units of (cx, cy).
std::vector<ts::Poi> scatter(std::uint32_t seed, std::size_t n, std::uint32_t cx, std::uint32_t cy, std::uint32_t spread) {
    std::vector<ts::Poi> out;
    std::uint32_t s = seed;
    auto draw = [&s](std::uint32_t range) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % range;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t x = cx - spread + draw(2 * spread);
        const std::uint32_t y = cy - spread + draw(2 * spread);
        out.push_back(poiAt(draw(4), x, y));
    }
    return out;
}

PackedDistance distanceOf(const ts::TilePoint& q, const Position& at) {
    const Position p{q.x, q.y};
    return packedDistanceAdd(packedDistanceX(p, at), packedDistanceY(p, at));
}

// Packed distance and type of every point of the map, by its key.
struct PointTable {
    std::map<Key, std::pair<PackedDistance, std::uint32_t>> points;
};

PointTable pointTable(const AddedMap& m, const MapSpec& spec, const Position& at) {
    PointTable t;
    const std::vector<const ts::TileSpec*> specs = ts::tilesInWritingOrder(spec.root);
    for (std::size_t i = 0; i < m.model.tiles.size(); ++i) {
        for (std::size_t k = 0; k < m.model.tiles[i].pois.size(); ++k) {
            const ts::ElementModel& e = m.model.tiles[i].pois[k];
            t.points[{m.index, e.recordAddress}] = {distanceOf(e.start, at), specs[i]->pois[k].type};
        }
    }
    return t;
}

// Every result of an ordered run as (distance from the table, key).
template <typename Search>
std::vector<std::pair<PackedDistance, Key>> run(Search& s, bool begun, const PointTable& table) {
    std::vector<std::pair<PackedDistance, Key>> out;
    for (bool ok = begun; ok && out.size() < 100000; ok = s.valid != 0) {
        const Key k{s.cursor.mapIndex, s.cursor.current};
        const auto it = table.points.find(k);
        out.emplace_back(it == table.points.end() ? 0xFFFFFFFFu : it->second.first, k);
        s.next();
    }
    return out;
}

// A radius in metres with about n model points within it and none within 20 m of it.
double radiusAround(const PointTable& table, std::size_t n) {
    std::vector<double> metres;
    for (const auto& [k, v] : table.points) metres.push_back(queueDistanceMeters(v.first));
    std::sort(metres.begin(), metres.end());
    for (std::size_t i = std::max<std::size_t>(n, 1); i < metres.size(); ++i) {
        if (metres[i] - metres[i - 1] > 40.0) return (metres[i] + metres[i - 1]) / 2;
    }
    ADD_FAILURE() << "no gap after " << n;
    return 0.0;
}

// The model's distances within the radius, nearest first; no distance lies within 20 m of it.
std::vector<PackedDistance> within(const PointTable& table, double radius) {
    const PackedDistance limit = radiusDistance(radius);
    std::vector<PackedDistance> out;
    for (const auto& [k, v] : table.points) {
        if (radius != 1e10) {
            EXPECT_GT(std::abs(queueDistanceMeters(v.first) - radius), 20.0) << radius;
        }
        if (v.first <= limit) out.push_back(v.first);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class OrderedSearches : public SearchMaps {};

// Points over the root and all four children around the root's centre, where the children meet.
// Coordinate units are 16 engine units at every depth; a child's side is 2^19 units.
MapSpec scatteredPoints() {
    MapSpec spec;
    spec.format = searchFormat();
    const std::uint32_t c = 1u << 19;  // the root's centre in its coordinate units
    spec.root.pois = scatter(7, 60, c, c, 10000);
    for (unsigned k = 0; k < 4; ++k) {
        // Near each child's corners, so some near the root's centre.
        std::vector<ts::Poi> pois = scatter(100 + k, 15, 10000, 10000, 10000);
        std::vector<ts::Poi> far = scatter(200 + k, 15, c - 10000, c - 10000, 10000);
        pois.insert(pois.end(), far.begin(), far.end());
        spec.root.child(k).pois = pois;
        spec.root.child(k).child(3 - k).pois = scatter(300 + k, 10, 1u << 17, 1u << 17, 100000);
    }
    return spec;
}

TEST_F(OrderedSearches, PointsNearestFirstWithinTheRadius) {
    const MapSpec spec = scatteredPoints();
    const AddedMap m = add(spec);
    const ts::TilePoint q0 = m.model.tiles[0].pois[3].start;
    for (const Position at : {Position{q0.x + 5, q0.y - 7}, Position{m.model.tiles[0].upper.x / 2 + m.model.tiles[0].lower.x / 2, 0x80000000u + (1u << 23)}}) {
        const PointTable table = pointTable(m, spec, at);
        for (const std::size_t n : {1u, 10u, 40u, 0u}) {
            const double radius = n == 0 ? 1e10 : radiusAround(table, n);
            const std::vector<PackedDistance> want = within(table, radius);
            ASSERT_GE(want.size(), n == 0 ? table.points.size() : n) << radius;
            PointSearch s;
            const auto got = run(s, s.beginOrderedByDistance(db, ExternFilter(), at, radius, 0), table);
            std::set<Key> keys;
            std::vector<PackedDistance> gotDistances;
            for (const auto& g : got) {
                keys.insert(g.second);
                gotDistances.push_back(g.first);
            }
            // Non-decreasing, each point once, the model's points within the radius.
            EXPECT_EQ(keys.size(), got.size()) << radius;
            EXPECT_EQ(gotDistances, want) << radius;
            // Run dry, the queue's storage is emptied; the run ends in state 2 at its last result.
            EXPECT_EQ(s.distanceQueue.entries.reserved(), 0u);
            EXPECT_EQ(s.cursor.state().state, 2);
            EXPECT_EQ(s.cursor.state().element.number, got.back().second.second);
        }
    }
}

// A radius of 0: only the points at the position, whatever tile holds them.
TEST_F(OrderedSearches, ZeroRadiusGivesThePointsAtThePosition) {
    MapSpec spec;
    spec.format = searchFormat();
    const std::uint32_t c = 1u << 19;
    // One coordinate unit of the root is 16 engine units: x 16 counts 15, y 16 counts 8.
    spec.root.pois = {poiAt(0, c + 1, c), poiAt(1, c, c), poiAt(2, c, c + 1), poiAt(3, c, c)};
    spec.root.child(0).pois = {poiAt(0, 1u << 20, 1u << 20)};
    const AddedMap m = add(spec);
    const ts::TilePoint q = m.model.tiles[0].pois[1].start;
    const Position at{q.x, q.y};
    const PointTable table = pointTable(m, spec, at);
    std::set<Key> want;
    for (const auto& [k, v] : table.points) {
        if (v.first == 0) want.insert(k);
    }
    PointSearch s;
    const auto got = run(s, s.beginOrderedByDistance(db, ExternFilter(), at, 0.0, 0), table);
    std::set<Key> keys;
    for (const auto& g : got) keys.insert(g.second);
    EXPECT_EQ(keys, want);
    EXPECT_EQ(got.size(), 2u);
}

// One result per type code: the nearest point of each code, in distance order; a second point of
// a reported code never comes. A later start without the flag gives every point again.
TEST_F(OrderedSearches, OnePerTypeCodeThenEveryPoint) {
    const MapSpec spec = scatteredPoints();
    const AddedMap m = add(spec);
    const ts::TilePoint q0 = m.model.tiles[0].pois[10].start;
    const Position at{q0.x + 3, q0.y + 3};
    const PointTable table = pointTable(m, spec, at);
    std::map<std::uint32_t, PackedDistance> nearestOfType;
    for (const auto& [k, v] : table.points) {
        auto [it, added] = nearestOfType.try_emplace(v.second, v.first);
        if (!added) it->second = std::min(it->second, v.first);
    }
    ASSERT_EQ(nearestOfType.size(), 4u);
    PointSearch s;
    const auto got = run(s, s.beginOrderedByDistance(db, ExternFilter(), at, 1e10, 1), table);
    std::vector<PackedDistance> want;
    for (const auto& [type, d] : nearestOfType) want.push_back(d);
    std::sort(want.begin(), want.end());
    std::vector<PackedDistance> gotDistances;
    std::set<std::uint32_t> types;
    for (const auto& g : got) {
        gotDistances.push_back(g.first);
        types.insert(table.points.at(g.second).second);
    }
    EXPECT_EQ(gotDistances, want);
    EXPECT_EQ(types.size(), 4u);
    // The same search started again without the flag.
    EXPECT_EQ(run(s, s.beginOrderedByDistance(db, ExternFilter(), at, 1e10, 0), table).size(), table.points.size());
    EXPECT_EQ(s.distanceQueue.perTypeCode, nullptr);
}

// Two points at one distance found in different fills: the later one comes first. The query lies
// in the root, left of child 1 by a gap g: the root's points are at g/4 (N) and 2g to the left (A),
// child 1's point 2g to the right (B). The first fill reads the root and stops at the child's bound
// g; taking N leaves A, whose distance is beyond that bound, so the child is read and B queued.
TEST_F(OrderedSearches, EqualDistancesFromDifferentFillsComeNewestFirst) {
    MapSpec spec;
    spec.format = searchFormat();
    for (unsigned c = 0; c < 4; ++c) spec.root.child(c);
    Database scratch{0};
    const AddedMap layout = add(spec, scratch);
    const ts::TileModel& root = layout.model.tiles[0];
    // The child right of the root's lower left quarter.
    unsigned right = 4;
    for (unsigned c = 0; c < 4; ++c) {
        const ts::TileModel& t = layout.model.tiles[static_cast<std::size_t>(root.childTiles[c])];
        if (t.lower.x > root.lower.x && t.lower.y == root.lower.y) right = c;
    }
    ASSERT_LT(right, 4u);
    const ts::TileModel child = layout.model.tiles[static_cast<std::size_t>(root.childTiles[right])];
    spec.root.children = {};
    // Coordinate units of 16 engine units in both tiles.
    const std::uint32_t g = 2000;
    const std::uint32_t px = (child.lower.x - root.lower.x) / 16 - g;
    const std::uint32_t py = (child.lower.y - root.lower.y) / 16 + 5000;
    spec.root.pois = {poiAt(0, px - 2 * g, py), poiAt(1, px + g / 4, py)};
    spec.root.child(right).pois = {poiAt(2, px + 2 * g - (child.lower.x - root.lower.x) / 16, py)};
    const AddedMap m = add(spec);
    const Position at{root.lower.x + 16 * px, root.lower.y + 16 * py};
    const PointTable table = pointTable(m, spec, at);
    const Key a{m.index, m.model.tiles[0].pois[0].recordAddress};
    const Key n{m.index, m.model.tiles[0].pois[1].recordAddress};
    const Key b{m.index, m.model.tiles[1].pois[0].recordAddress};
    ASSERT_EQ(table.points.at(a).first, table.points.at(b).first);
    PointSearch s;
    const auto got = run(s, s.beginOrderedByDistance(db, ExternFilter(), at, 1e10, 0), table);
    std::vector<Key> keys;
    for (const auto& r : got) keys.push_back(r.second);
    EXPECT_EQ(keys, (std::vector<Key>{n, b, a}));
}

}  // namespace
}  // namespace searchtest
