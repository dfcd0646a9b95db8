// The point iterators over maps of the test writer: the sequences of random maps against the
// expected-sequence model, then hand-worked thinning, clipping, id overflow and the starters.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CursorMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "support/PointSequenceModel.h"
#include "support/RandomTileMap.h"
#include "support/TileMapGenerator.h"

namespace cursortest {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNotValid = "point iterator is not a valid!";
constexpr const char* kOverflow = "point iterator id overflow!";

std::string text(const ts::TilePoint& p, std::uint32_t id) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")#" + std::to_string(id) + " ";
}

std::string text(const ts::PointSequence& s) {
    std::string out;
    for (const ts::ModelPoint& p : s.points) out += text(p.at, p.id);
    return s.overflow ? out + "overflow" : out;
}

// Runs the walk to its end, noting an id overflow; a further step must fail.
std::string walkEdge(EdgePointIterator& it) {
    std::string out;
    try {
        for (int n = 0; it.valid != 0 && n < 100000; ++n) {
            out += text(pointOf(it.position), static_cast<std::uint32_t>(it.index));
            it.advance();
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) != kOverflow) throw;
        return out + "overflow";
    }
    try {
        it.advance();
        ADD_FAILURE() << "a step past the end";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kNotValid);
    }
    return out;
}

std::string walkArea(AreaPointIterator& it) {
    std::string out;
    try {
        for (int n = 0; it.current != Position::invalid && n < 100000; ++n) {
            out += text(pointOf(it.current), it.currentId);
            ++it;
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) != kOverflow) throw;
        return out + "overflow";
    }
    try {
        ++it;
        ADD_FAILURE() << "a step past the end";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kNotValid);
    }
    return out;
}

// Seeds whose maps together hold two-ring areas, one-node rings and shape points (checked).
constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

class PointWalks : public CursorMaps {};

TEST_F(PointWalks, RandomMapsFollowTheModel) {
    std::size_t twoRings = 0;
    std::size_t oneNodeRings = 0;
    std::size_t edgePoints = 0;
    std::size_t areaPoints = 0;
    for (std::uint32_t seed : kSeeds) {
        const ts::RandomTileMap m = ts::randomTileMap(seed);
        SCOPED_TRACE(m.note());
        db.closeAllMaps();
        add(m.bytes);
        const ts::TileFormat& f = m.format;
        Lines areas;
        Lines ringStarts;
        Lines records;
        Lines wholeEdges;
        for (const ts::TileModel& t : m.model().tiles) {
            if (t.kinds[1].written) {
                for (const ts::ElementModel& e : t.areas) {
                    const ts::ElementGeometry g = ts::areaGeometry(f, t, e);
                    const ts::PointSequence all = ts::areaSequence(g, false);
                    areas.push_back(text(all));
                    ringStarts.push_back(text(ts::areaSequence(g, true)));
                    twoRings += ts::areaSequence(g, true).points.size() > 1 ? 1 : 0;
                    oneNodeRings += !g.nodes.empty() && g.nodes[0] == g.start ? 1 : 0;
                    for (const auto& p : g.points) areaPoints += p.size();
                }
            }
            if (t.kinds[2].written) {
                for (const ts::ElementModel& e : t.edges) {
                    const ts::ElementGeometry g = ts::edgeGeometry(f, t, e);
                    std::string line;
                    for (std::size_t k = 0; k < g.nodes.size(); ++k) {
                        line += "fwd " + text(ts::edgeRecordSequence(g, k, false)) + "back " +
                                text(ts::edgeRecordSequence(g, k, true));
                        edgePoints += g.points[k].size();
                    }
                    records.push_back(line);
                    wholeEdges.push_back(text(ts::wholeEdgeSequence(g)));
                }
            }
        }

        PolygonSearch polygons;
        prepare(polygons.cursor);
        Lines readAreas;
        Lines readStarts;
        for (polygons.cursor.begin(); polygons.cursor.current != 0; ++polygons.cursor) {
            readAreas.push_back(walkArea(polygons.pointIterator(0.0)));
            readStarts.push_back(walkArea(polygons.pointIterator(-2.0)));
        }
        EXPECT_EQ(readAreas, areas);
        EXPECT_EQ(readStarts, ringStarts);

        PolylineSearch polylines;
        prepare(polylines.cursor);
        EdgeCursor& c = polylines.cursor;
        Lines readRecords;
        for (c.begin(); c.current != 0; ++c) {
            std::string line;
            Position from = c.start;
            for (c.firstNode(); c.currentNode != 0; c.nextNode()) {
                polylines.segmentStart = from;
                polylines.direction = 0;
                EdgePointIterator& forward = polylines.pointIterator(0.0);
                EXPECT_EQ(forward.mode, 0);
                line += "fwd " + walkEdge(forward);
                polylines.direction = 1;
                EdgePointIterator& backward = polylines.pointIterator(0.0);
                EXPECT_EQ(backward.mode, 1);
                line += "back " + walkEdge(backward);
                from = c.destination;
            }
            readRecords.push_back(line);
        }
        EXPECT_EQ(readRecords, records);

        MultiPolylineSearch edges;
        prepare(edges.cursor);
        Lines readWhole;
        for (edges.cursor.begin(); edges.cursor.current != 0; ++edges.cursor) {
            EdgePointIterator& it = edges.pointIterator(0.0);
            EXPECT_EQ(it.mode, 2);
            readWhole.push_back(walkEdge(it));
        }
        EXPECT_EQ(readWhole, wholeEdges);
    }
    EXPECT_GT(twoRings, 0u);
    EXPECT_GT(oneNodeRings, 0u);
    EXPECT_GT(edgePoints, 0u);
    EXPECT_GT(areaPoints, 0u);
}

// ---- Hand-worked walks on a grid: coordinates in units of the root tile's 20-bit fields (16
// engine units each), near the equator. A y difference counts half in x units, so a thinning
// distance of 40 m (4291 x units) is about 536 grid units along y.

struct Grid {
    std::int64_t x;
    std::int64_t y;
};

struct NodeAt {
    Grid at;
    std::vector<Grid> points;  // absolute, in ring or edge order
};

struct Expect {
    Grid at;
    std::uint32_t id;
};

// Deltas from absolute grid positions: nodes from the previous node, a list's first point from
// the position before its node, later points from the previous point.
template <typename Node>
void fill(std::vector<Node>& out, Grid start, const std::vector<NodeAt>& nodes) {
    Grid before = start;
    for (const NodeAt& n : nodes) {
        Node node;
        node.delta = {n.at.x - before.x, n.at.y - before.y};
        if (!n.points.empty()) {
            ts::PointList list;
            Grid from = before;
            for (const Grid& p : n.points) {
                list.points.push_back({p.x - from.x, p.y - from.y});
                from = p;
            }
            node.points = list;
        }
        before = n.at;
        out.push_back(std::move(node));
    }
}

ts::Area areaAt(Grid start, const std::vector<NodeAt>& nodes) {
    ts::Area a;
    a.x = static_cast<std::uint32_t>(start.x);
    a.y = static_cast<std::uint32_t>(start.y);
    fill(a.nodes, start, nodes);
    return a;
}

ts::Edge edgeAt(Grid start, const std::vector<NodeAt>& nodes, std::uint32_t lengthValue = 0) {
    ts::Edge e;
    e.x = static_cast<std::uint32_t>(start.x);
    e.y = static_cast<std::uint32_t>(start.y);
    fill(e.nodes, start, nodes);
    // Dimension 0: the value in metres (Length.Unit 1, table entry 0 is 0).
    for (ts::EdgeNode& n : e.nodes) n.lengthValue = lengthValue;
    return e;
}

constexpr std::uint32_t kEnd = 0x7FFFFFFFu;

class HandWalks : public CursorMaps {
protected:
    static ts::TileFormat format() {
        ts::TileFormat f = ts::TileFormat::all();
        f.bitSize = 8;
        f.coordinateX = f.coordinateY = 20;  // coordinate shift 4
        f.anchorX = 0x40000000u;
        f.anchorY = 0x7F000000u;
        return f;
    }
    // A map of one root tile holding the element alone, the only map of the database.
    void only(ts::TileFormat f, ts::TileSpec root) {
        db.closeAllMaps();
        images_.push_back(ts::namedTileMapImage(f, std::move(root), 5));
        add(images_.back().build());
        lower_ = ts::tileSectionOf(images_.back()).model().tiles[0].lower;
    }
    void onlyArea(const ts::Area& a) {
        ts::TileSpec root;
        root.areas.push_back(a);
        only(format(), root);
    }
    void onlyEdge(const ts::Edge& e, ts::TileFormat f = format()) {
        ts::TileSpec root;
        root.edges.push_back(e);
        only(f, root);
    }
    ts::TilePoint at(Grid g) const {
        return {lower_.x + (static_cast<std::uint32_t>(g.x) << 4), lower_.y + (static_cast<std::uint32_t>(g.y) << 4)};
    }
    std::string text(const std::vector<Expect>& points) const {
        std::string out;
        for (const Expect& e : points) out += cursortest::text(at(e.at), e.id);
        return out;
    }
    BoundingBoxRegion box(Grid min, Grid max) const {
        const ts::TilePoint a = at(min);
        const ts::TilePoint b = at(max);
        return BoundingBoxRegion::withCorners(true, Position{a.x, a.y}, Position{b.x, b.y});
    }
    // The walk of the map's only area.
    std::string areaWalk(const BoundingBoxRegion& clip, double meters, std::uint8_t& skipped) {
        PolygonSearch s;
        prepare(s.cursor);
        s.cursor.begin();
        EXPECT_NE(s.cursor.current, 0u);
        const std::string out = walkArea(s.pointIteratorIn(clip, meters));
        skipped = s.iterator.skipped;
        return out;
    }
    // The walk of the map's only edge: its first record in mode 0 or 1, or the whole edge.
    std::string edgeWalk(std::int32_t mode, const BoundingBoxRegion& clip, double meters, std::uint8_t& skipped) {
        if (mode == 2) {
            MultiPolylineSearch s;
            prepare(s.cursor);
            s.cursor.begin();
            EXPECT_NE(s.cursor.current, 0u);
            const std::string out = walkEdge(s.pointIterator(meters));
            skipped = s.iterator.skipped;
            return out;
        }
        PolylineSearch s;
        prepare(s.cursor);
        s.cursor.begin();
        EXPECT_NE(s.cursor.current, 0u);
        s.cursor.firstNode();
        s.segmentStart = s.cursor.start;
        s.direction = mode == 1 ? 1 : 0;
        const std::string out = walkEdge(s.pointIteratorIn(clip, meters));
        skipped = s.iterator.skipped;
        return out;
    }

    std::vector<ts::MapImage> images_;
    ts::TilePoint lower_;
};

// Strides by hand: 2^(31 - bit length of (node records of the tile + 1)).
constexpr std::uint32_t kStride1 = 1u << 29;  // 1 or 2 records
constexpr std::uint32_t kStride3 = 1u << 28;  // 3 to 6 records
constexpr std::uint32_t kStride7 = 1u << 27;  // 7 to 14 records

struct AreaCase {
    const char* name;
    ts::Area area;
    double meters;
    bool clipped;  // to the grid rectangle (1000, 1000) - (2000, 2000)
    std::vector<Expect> expected;
    std::uint8_t skipped;
};

const ts::Area kTwoRings = areaAt({100, 100}, {{{100, 2100}, {{100, 1100}}},
                                               {{100, 100}, {}},
                                               // the second ring's start: its own points belong to no ring
                                               {{3000, 3000}, {{2000, 2000}}},
                                               {{3000, 5000}, {}},
                                               {{3000, 3000}, {}}});
const std::vector<Expect> kTwoRingsAll = {{{100, 100}, 0},           {{100, 1100}, 1},
                                          {{100, 2100}, kStride3},   {{100, 100}, 0},
                                          {{3000, 3000}, 3 * kStride3}, {{3000, 5000}, 4 * kStride3},
                                          {{3000, 3000}, 3 * kStride3}};

TEST_F(HandWalks, AreaRingsThinnedAndClipped) {
    const std::vector<AreaCase> cases = {
        {"one node record: its points, then the node equal to the start",
         areaAt({100, 100}, {{{100, 100}, {{100, 2100}, {2100, 2100}}}}), 0.0, false,
         {{{100, 100}, 0}, {{100, 2100}, 1}, {{2100, 2100}, 2}, {{100, 100}, 0}}, 0},
        {"two rings without thinning", kTwoRings, 0.0, false, kTwoRingsAll, 0},
        {"-1.0 does not thin", kTwoRings, -1.0, false, kTwoRingsAll, 0},
        {"-0.5 converts to 0: no thinning", kTwoRings, -0.5, false, kTwoRingsAll, 0},
        {"-2.0: the ring starts only", kTwoRings, -2.0, false, {{{100, 100}, 0}, {{3000, 3000}, 3 * kStride3}}, 0},
        {"a held point far from the next point is reported before it",
         areaAt({100, 100}, {{{100, 2100}, {{100, 101}, {100, 1101}}}, {{100, 100}, {}}}), 40.0, false,
         {{{100, 100}, 0}, {{100, 101}, 1}, {{100, 1101}, 2}, {{100, 2100}, kStride1}, {{100, 100}, 0}}, 0},
        {"a held point near the next point is dropped",
         areaAt({100, 100}, {{{100, 2100}, {{100, 1100}, {100, 1400}, {100, 1800}}}, {{100, 100}, {}}}), 40.0, false,
         {{{100, 100}, 0}, {{100, 1100}, 1}, {{100, 1800}, 3}, {{100, 2100}, kStride1}, {{100, 100}, 0}}, 1},
        {"a node near the last point keeps its place and loses its points",
         areaAt({100, 100}, {{{100, 110}, {{100, 5000}}}, {{100, 2110}, {}}, {{100, 100}, {}}}), 40.0, false,
         {{{100, 100}, 0}, {{100, 110}, kStride3}, {{100, 2110}, 2 * kStride3}, {{100, 100}, 0}}, 1},
        {"a ring wholly west is dropped",
         areaAt({100, 1200}, {{{200, 1500}, {}},
                              {{100, 1800}, {}},
                              {{100, 1200}, {}},
                              {{1200, 1200}, {}},
                              {{1500, 1200}, {}},
                              {{1500, 1500}, {}},
                              {{1200, 1200}, {}}}),
         0.0, true,
         {{{1200, 1200}, 4 * kStride7}, {{1500, 1200}, 5 * kStride7}, {{1500, 1500}, 6 * kStride7}, {{1200, 1200}, 4 * kStride7}},
         1},
        {"an entering ring starts at the last point of its leading run and closes on it",
         areaAt({100, 1500}, {{{500, 1500}, {}}, {{1500, 1500}, {}}, {{500, 1800}, {}}, {{300, 1800}, {}}, {{100, 1500}, {}}}),
         0.0, true,
         {{{500, 1500}, kStride3}, {{1500, 1500}, 2 * kStride3}, {{500, 1800}, 3 * kStride3}, {{300, 1800}, 4 * kStride3},
          {{500, 1500}, kStride3}},
         1},
        {"a ring closing beyond a side: the next ring's start stands in and comes again",
         areaAt({500, 1200}, {{{1500, 1200}, {}},
                              {{500, 1500}, {}},
                              {{300, 1500}, {}},
                              {{500, 1200}, {}},
                              {{200, 1800}, {}},
                              {{1500, 1800}, {}},
                              {{1500, 1900}, {}},
                              {{200, 1800}, {}}}),
         0.0, true,
         {{{500, 1200}, 0},
          {{1500, 1200}, kStride7},
          {{500, 1500}, 2 * kStride7},
          {{300, 1500}, 3 * kStride7},
          {{200, 1800}, 5 * kStride7},
          {{200, 1800}, 5 * kStride7},
          {{1500, 1800}, 6 * kStride7},
          {{1500, 1900}, 7 * kStride7},
          {{200, 1800}, 5 * kStride7}},
         1},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        onlyArea(c.area);
        std::uint8_t skipped = 9;
        const BoundingBoxRegion clip = c.clipped ? box({1000, 1000}, {2000, 2000}) : BoundingBoxRegion();
        EXPECT_EQ(areaWalk(clip, c.meters, skipped), text(c.expected));
        EXPECT_EQ(skipped, c.skipped);
    }
}

struct EdgeCase {
    const char* name;
    ts::Edge edge;
    bool lengthFields;
    std::int32_t mode;
    double meters;
    bool clipped;
    std::vector<Expect> expected;
    std::uint8_t skipped;
};

// A record of 40 m whose shape points lie 2000 grid units (about 300 m) apart.
const ts::Edge kFortyMetres = edgeAt({100, 100}, {{{100, 6100}, {{100, 2100}, {100, 4100}}}}, 40);
const std::vector<Expect> kFortyForward = {{{100, 100}, 0}, {{100, 2100}, 1}, {{100, 4100}, 2}, {{100, 6100}, kEnd}};
const std::vector<Expect> kFortyWhole = {{{100, 100}, 0}, {{100, 2100}, 1}, {{100, 4100}, 2}, {{100, 6100}, kStride1}};
// No length fields; the first shape point lies one grid unit from the start.
const ts::Edge kNoLength = edgeAt({100, 100}, {{{100, 6100}, {{100, 101}, {100, 2101}}}});

TEST_F(HandWalks, EdgeRecordsThinnedAndClipped) {
    const std::vector<EdgeCase> cases = {
        {"below the spacing: start and end", kFortyMetres, true, 0, 41.0, false, {{{100, 100}, 0}, {{100, 6100}, kEnd}}, 1},
        {"equal to the spacing: one record keeps its points", kFortyMetres, true, 0, 40.0, false, kFortyForward, 0},
        {"below the spacing in a whole edge", kFortyMetres, true, 2, 41.0, false, {{{100, 100}, 0}, {{100, 6100}, kStride1}}, 1},
        {"equal to the spacing: a part of a whole edge loses its points", kFortyMetres, true, 2, 40.0, false,
         {{{100, 100}, 0}, {{100, 6100}, kStride1}}, 1},
        {"above the spacing in a whole edge", kFortyMetres, true, 2, 39.0, false, kFortyWhole, 0},
        {"backward", kFortyMetres, true, 1, 0.0, false,
         {{{100, 6100}, 0}, {{100, 4100}, kEnd - 2}, {{100, 2100}, kEnd - 1}, {{100, 100}, kEnd}}, 0},
        {"without length fields only the near point goes", kNoLength, false, 0, 40.0, false,
         {{{100, 100}, 0}, {{100, 2101}, 2}, {{100, 6100}, kEnd}}, 1},
        {"without length fields in a whole edge", kNoLength, false, 2, 40.0, false,
         {{{100, 100}, 0}, {{100, 2101}, 2}, {{100, 6100}, kStride1}}, 1},
        {"a segment wholly west", edgeAt({100, 1500}, {{{400, 1500}, {{200, 1500}, {300, 1500}}}}), true, 0, 0.0, true, {}, 1},
        {"a start outside: from the last point before the rectangle",
         edgeAt({100, 1500}, {{{2500, 1500}, {{300, 1500}, {500, 1500}, {1500, 1500}}}}), true, 0, 0.0, true,
         {{{500, 1500}, 2}, {{1500, 1500}, 3}, {{2500, 1500}, kEnd}}, 1},
        {"an outside run in the middle: its first and last points",
         edgeAt({1500, 1500}, {{{1200, 1500}, {{1500, 2200}, {1800, 2500}, {1900, 2300}, {1700, 1500}}}}), true, 0, 0.0, true,
         {{{1500, 1500}, 0}, {{1500, 2200}, 1}, {{1900, 2300}, 3}, {{1700, 1500}, 4}, {{1200, 1500}, kEnd}}, 1},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ts::TileFormat f = format();
        if (!c.lengthFields) f.without({"edgeLengthDimension", "edgeLengthValue"});
        onlyEdge(c.edge, f);
        std::uint8_t skipped = 9;
        const BoundingBoxRegion clip = c.clipped ? box({1000, 1000}, {2000, 2000}) : BoundingBoxRegion();
        EXPECT_EQ(edgeWalk(c.mode, clip, c.meters, skipped), text(c.expected));
        EXPECT_EQ(skipped, c.skipped);
    }
}

template <typename Iterator, typename Step>
void expectNotValid(Iterator& it, const Step& step) {
    try {
        step(it);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kNotValid);
    }
}

TEST_F(HandWalks, StartersWithoutACurrentElementGiveEmptyWalks) {
    onlyArea(areaAt({100, 100}, {{{100, 2100}, {}}, {{100, 100}, {}}}));
    const auto areaStep = [](AreaPointIterator& it) { ++it; };
    const auto edgeStep = [](EdgePointIterator& it) { it.advance(); };
    PolygonSearch polygons;
    prepare(polygons.cursor);
    AreaPointIterator& before = polygons.pointIterator(0.0);
    EXPECT_EQ(&before, &polygons.iterator);
    EXPECT_EQ(before.current, Position::invalid);
    EXPECT_EQ(before.ringStart, Position::invalid);
    expectNotValid(before, areaStep);
    polygons.cursor.setRestartMarker();
    ASSERT_TRUE(polygons.nextAccepted());
    EXPECT_EQ(pointOf(polygons.pointIteratorIn(box({0, 0}, {3000, 3000}), 0.0).current), at({100, 100}));
    ASSERT_FALSE(polygons.nextAccepted());
    AreaPointIterator& after = polygons.pointIteratorIn(box({0, 0}, {3000, 3000}), 0.0);
    EXPECT_EQ(after.current, Position::invalid);
    EXPECT_EQ(after.ringStart, Position::invalid);
    expectNotValid(after, areaStep);

    // No current node record, no current edge.
    PolylineSearch polylines;
    prepare(polylines.cursor);
    EdgePointIterator& record = polylines.pointIterator(0.0);
    EXPECT_EQ(&record, &polylines.iterator);
    EXPECT_EQ(record.valid, 0);
    expectNotValid(record, edgeStep);
    MultiPolylineSearch edges;
    prepare(edges.cursor);
    EdgePointIterator& whole = edges.pointIterator(0.0);
    EXPECT_EQ(whole.valid, 0);
    EXPECT_EQ(whole.mode, 2);
    expectNotValid(whole, edgeStep);
}

TEST_F(HandWalks, IdOverflowAtTheStride) {
    // 2^20 - 1 node records: 2^20 has bit length 21, so the stride is 2^10. The first node lies on
    // the start and carries the points; the others lie there too and carry none.
    for (const std::uint32_t points : {1023u, 1024u}) {
        SCOPED_TRACE(points);
        {
            ts::Area a;
            a.x = 100;
            a.y = 100;
            ts::PointList list;
            list.points.assign(points, ts::Delta{0, 1});
            a.nodes.push_back(ts::AreaNode{ts::Delta{}, list});
            a.trailingNodes = (1u << 20) - 2;
            ts::TileSpec root;
            root.areas.push_back(std::move(a));
            ts::TileFormat f = format();
            db.closeAllMaps();
            add(ts::namedTileMapImage(f, std::move(root), 5, false).build());
        }
        PolygonSearch s;
        prepare(s.cursor);
        s.cursor.begin();
        AreaPointIterator& it = s.pointIterator(0.0);
        EXPECT_EQ(it.stride, 1024u);
        const Position start = it.current;
        for (std::uint32_t n = 1; n <= 1023; ++n) {
            ++it;
            ASSERT_EQ(it.currentId, n);
            ASSERT_EQ(it.current.y, start.y + (n << 4));
        }
        try {
            ++it;
            EXPECT_EQ(points, 1023u) << "the 1024th point passed";
            // The node closes the ring on its first id.
            EXPECT_EQ(it.current, start);
            EXPECT_EQ(it.currentId, 0u);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(points, 1024u);
            EXPECT_STREQ(e.what(), kOverflow);
        }
    }
}

}  // namespace
}  // namespace cursortest
