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
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "support/RandomTileMap.h"

namespace searchtest {
namespace {

using Key = std::pair<std::uint16_t, std::uint64_t>;  // map index, record address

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
        out.push_back(pointAt(x, y, draw(4)));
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

// The root and the child right of the root's lower left quarter (child 4 when none is).
struct ChildLayout {
    ts::TileModel root;
    ts::TileModel childTile;
    unsigned child = 4;
};

class OrderedSearches : public SearchMaps {
protected:
    // Written once with all four children, into a database of its own; the tiles' corners do not
    // depend on their elements.
    ChildLayout rightChild() {
        MapSpec spec;
        spec.format = searchFormat();
        for (unsigned c = 0; c < 4; ++c) spec.root.child(c);
        Database scratch{0};
        const AddedMap layout = add(spec, scratch);
        ChildLayout l;
        l.root = layout.model.tiles[0];
        for (unsigned c = 0; c < 4; ++c) {
            const ts::TileModel& t = layout.model.tiles[static_cast<std::size_t>(l.root.childTiles[c])];
            if (t.lower.x > l.root.lower.x && t.lower.y == l.root.lower.y) {
                l.child = c;
                l.childTile = t;
            }
        }
        return l;
    }
};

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
    spec.root.pois = {pointAt(c + 1, c, 0), pointAt(c, c, 1), pointAt(c, c + 1, 2), pointAt(c, c, 3)};
    spec.root.child(0).pois = {pointAt(1u << 20, 1u << 20, 0)};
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
// in the root, left of the child to its right by a gap g: the root's points are at g/4 (N) and 2g to the left (A),
// the child's point 2g to the right (B). The first fill reads the root and stops at the child's bound
// g; taking N leaves A, whose distance is beyond that bound, so the child is read and B queued.
TEST_F(OrderedSearches, EqualDistancesFromDifferentFillsComeNewestFirst) {
    MapSpec spec;
    spec.format = searchFormat();
    const ChildLayout l = rightChild();
    ASSERT_LT(l.child, 4u);
    const ts::TileModel& root = l.root;
    const ts::TileModel& child = l.childTile;
    const unsigned right = l.child;
    // Coordinate units of 16 engine units in both tiles.
    const std::uint32_t g = 2000;
    const std::uint32_t px = (child.lower.x - root.lower.x) / 16 - g;
    const std::uint32_t py = (child.lower.y - root.lower.y) / 16 + 5000;
    spec.root.pois = {pointAt(px - 2 * g, py, 0), pointAt(px + g / 4, py, 1)};
    spec.root.child(right).pois = {pointAt(px + 2 * g - (child.lower.x - root.lower.x) / 16, py, 2)};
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


// Axis-parallel edges of one segment and axis-parallel square areas: the nearest point of each is
// the query clamped to its box, so the metric distance is worked out from the model alone.

// Deterministic lines and squares within a box of coordinate units.
template <typename Make>
auto spread(std::uint32_t seed, std::size_t n, std::uint32_t lo, std::uint32_t hi, const Make& make) {
    std::vector<decltype(make(0u, 0u, 0u))> out;
    std::uint32_t s = seed;
    auto draw = [&s](std::uint32_t range) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % range;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t x = lo + draw(hi - lo);
        const std::uint32_t y = lo + draw(hi - lo);
        out.push_back(make(x, y, draw(1u << 16)));
    }
    return out;
}

ts::Edge randomSegment(std::uint32_t x, std::uint32_t y, std::uint32_t r) {
    const auto len = static_cast<std::int64_t>(100 + r % 1500);
    return (r & 0x8000u) != 0 ? straightEdge(x, y, len, 0) : straightEdge(x, y, 0, len);
}
ts::Area randomSquare(std::uint32_t x, std::uint32_t y, std::uint32_t r) {
    return squareArea(x, y, static_cast<std::int64_t>(100 + r % 3000));
}

// Lines and squares over the root and its four children near the root's centre (coordinate units of
// 16 engine units, a child's side 2^19 units; everything keeps inside its tile).
MapSpec scatteredShapes() {
    MapSpec spec;
    spec.format = searchFormat();
    const std::uint32_t c = 1u << 19;
    spec.root.edges = spread(11, 40, c - 12000, c + 12000, randomSegment);
    spec.root.areas = spread(12, 25, c - 12000, c + 12000, randomSquare);
    for (unsigned k = 0; k < 4; ++k) {
        for (const std::uint32_t lo : {1000u, c - 21000}) {
            auto edges = spread(20 + k + lo, 8, lo, lo + 16000, randomSegment);
            auto areas = spread(40 + k + lo, 6, lo, lo + 16000, randomSquare);
            spec.root.child(k).edges.insert(spec.root.child(k).edges.end(), edges.begin(), edges.end());
            spec.root.child(k).areas.insert(spec.root.child(k).areas.end(), areas.begin(), areas.end());
        }
    }
    return spec;
}

// The engine box of an element of the model: its start and nodes.
BoundingBoxRegion modelBox(const ts::ElementModel& e) {
    BoundingBoxRegion b(Position{e.start.x, e.start.y}, Position{e.start.x, e.start.y});
    for (const ts::TilePoint& n : e.nodes) b.extend(Position{n.x, n.y});
    return b;
}

// Metres from the position to the nearest point of the box.
double metresToBox(const Position& p, const BoundingBoxRegion& b) {
    const Position q{std::clamp(p.x, b.min().x, b.max().x), std::clamp(p.y, b.min().y, b.max().y)};
    return std::sqrt(squaredDistance(p, q));
}

// Metric distance per element address of one kind (2 edges, 1 areas) over the whole map.
std::map<std::uint64_t, double> shapeDistances(const AddedMap& m, unsigned kind, const Position& at) {
    std::map<std::uint64_t, double> out;
    for (const ts::TileModel& t : m.model.tiles) {
        for (const ts::ElementModel& e : kind == 2 ? t.edges : t.areas) out[e.recordAddress] = metresToBox(at, modelBox(e));
    }
    return out;
}

// A radius with about n elements within it and none within 5 % of it.
double radiusWithMargin(const std::map<std::uint64_t, double>& distances, std::size_t n) {
    std::vector<double> metres;
    for (const auto& [a, d] : distances) metres.push_back(d);
    std::sort(metres.begin(), metres.end());
    for (std::size_t i = std::max<std::size_t>(n, 1); i < metres.size(); ++i) {
        if (metres[i] > 1.12 * metres[i - 1] + 5.0) return (metres[i] + metres[i - 1]) / 2;
    }
    ADD_FAILURE() << "no gap after " << n;
    return 0.0;
}

// Every result of an ordered run: its element address, directed number (edges) and the distance
// the queue handed it out at.
struct Result {
    std::uint64_t address = 0;
    std::uint32_t number = 0;
    PackedDistance distance = 0;
};

template <typename Search>
std::vector<Result> ordered(Search& s, bool begun) {
    std::vector<Result> out;
    for (bool ok = begun; ok && out.size() < 100000; ok = s.valid != 0) {
        const auto& entries = s.distanceQueue.entries;
        EXPECT_FALSE(entries.empty());
        if (entries.empty()) break;
        const QueueEntry& e = entries[entries.size() - 1];
        out.push_back(Result{s.cursor.current, e.element.number, e.distance});
        s.next();
    }
    return out;
}

template <typename Search>
void checkNearestFirst(Database& db, const AddedMap& m, unsigned kind, const Position& at, std::size_t visits) {
    const std::map<std::uint64_t, double> distances = shapeDistances(m, kind, at);
    for (const std::size_t n : {std::size_t{1}, std::size_t{8}, std::size_t{30}, std::size_t{0}}) {
        const double radius = n == 0 ? 1e10 : radiusWithMargin(distances, n);
        std::multiset<std::uint64_t> want;
        for (const auto& [a, d] : distances) {
            for (std::size_t v = 0; v < visits && d <= radius; ++v) want.insert(a);
        }
        ASSERT_GE(want.size(), n * visits) << radius;
        Search s;
        const std::vector<Result> got = ordered(s, s.beginOrderedByDistance(db, ExternFilter(), at, radius, 0));
        std::multiset<std::uint64_t> addresses;
        for (std::size_t i = 0; i < got.size(); ++i) {
            addresses.insert(got[i].address);
            if (i > 0) {
                EXPECT_LE(got[i - 1].distance, got[i].distance) << radius << " at " << i;
            }
            // Inside an area the distance is 0.
            if (distances.at(got[i].address) == 0.0) {
                EXPECT_EQ(got[i].distance, 0u) << radius;
            }
        }
        EXPECT_EQ(addresses, want) << radius;
        if (visits == 2) {
            // Both directions of an edge, one after the other or apart only by equal distances.
            for (std::size_t i = 0; i < got.size(); ++i) {
                std::size_t j = i + 1;
                while (j < got.size() && got[j].number != (got[i].number ^ 1u)) ++j;
                if (j == got.size()) continue;
                EXPECT_EQ(got[i].distance, got[j].distance) << got[i].address;
                for (std::size_t k = i + 1; k < j; ++k) EXPECT_EQ(got[k].distance, got[i].distance) << got[i].address;
            }
        }
    }
}

TEST_F(OrderedSearches, LinesAndAreasNearestFirstWithinTheRadius) {
    const MapSpec spec = scatteredShapes();
    const AddedMap m = add(spec);
    const ts::TileModel& root = m.model.tiles[0];
    // Inside the first root area, and at the root's centre.
    const BoundingBoxRegion inside = modelBox(root.areas[0]);
    for (const Position at : {Position{inside.min().x + 40, inside.min().y + 40},
                              Position{root.lower.x + (1u << 23), root.lower.y + (1u << 23)}}) {
        SCOPED_TRACE(at.x);
        checkNearestFirst<PolylineSearch>(db, m, 2, at, 2);
        checkNearestFirst<MultiPolylineSearch>(db, m, 2, at, 1);
        checkNearestFirst<PolygonSearch>(db, m, 1, at, 1);
    }
}

// The query lies in the root, left of a child by a gap g. The root's only edge runs north at g/2
// from it; its nearest point lies outside the region, of which only the edge's northern end and
// the child's edge are part. The child's bound g exceeds the refused edge's distance, yet the
// child's edge still comes, both ways.
TEST_F(OrderedSearches, RefusedNearestPointDoesNotEndTheSearch) {
    MapSpec spec;
    spec.format = searchFormat();
    const ChildLayout l = rightChild();
    ASSERT_LT(l.child, 4u);
    const ts::TileModel& root = l.root;
    const ts::TileModel& child = l.childTile;
    const unsigned right = l.child;
    const std::uint32_t g = 2000;
    const std::uint32_t cx = (child.lower.x - root.lower.x) / 16;
    const std::uint32_t px = cx - g;
    const std::uint32_t py = 5000;
    spec.root.edges = {straightEdge(px + g / 2, py - 100, 0, 3100)};
    spec.root.child(right).edges = {straightEdge(300, py + 2500, 500, 0)};
    const AddedMap m = add(spec);
    const Position at{root.lower.x + 16 * px, root.lower.y + 16 * py};
    ExternFilter f;
    f.setRegion(BoundingBoxRegion(Position{root.lower.x + 16 * (px + g / 4), root.lower.y + 16 * (py + 2000)},
                                  Position{child.lower.x + 16 * 5000, root.lower.y + 16 * (py + 5000)}));
    const std::uint64_t far = m.model.tiles[1].edges[0].recordAddress;
    // Checks of the layout: the refused edge is nearer than the child's bound.
    ASSERT_LT(metresToBox(at, modelBox(m.model.tiles[0].edges[0])), engineToMeters(16 * g) / 2 + 1.0);
    PolylineSearch s;
    const std::vector<Result> got = ordered(s, s.beginOrderedByDistance(db, f, at, 1e10, 0));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].address, far);
    EXPECT_EQ(got[1].address, far);
    EXPECT_EQ(got[0].number ^ 1u, got[1].number);
}
}  // namespace
}  // namespace searchtest
