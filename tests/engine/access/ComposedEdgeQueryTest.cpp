// The position-list iterator and the queries over a composed edge's points: its length, its
// nearest point and the side a position lies on. Expected values are worked out by hand from the
// edges as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointIterator.h"
#include "engine/access/PolygonSearch.h"

namespace searchtest {
namespace {

using Positions = com::kest::base::KVector<Position>;

struct Seen {
    std::vector<std::int32_t> indexes;
    std::vector<std::uint8_t> ends;
    std::uint8_t skipped = 0;
};

Seen walk(PositionListPointIterator& it, double meters, const BoundingBoxRegion& clip) {
    Seen s;
    for (it.begin(meters, clip); it.valid != 0 && s.indexes.size() < 100; it.advance()) {
        EXPECT_EQ(it.position, (*it.points)[static_cast<std::uint32_t>(it.index)]);
        s.indexes.push_back(it.index);
        s.ends.push_back(it.atEnd);
        s.skipped = static_cast<std::uint8_t>(s.skipped | it.skipped);
    }
    return s;
}

TEST(PositionLists, EveryPositionInOrderOrNone) {
    Positions list{Position{100, 100}, Position{200, 100}, Position{300, 100}, Position{400, 100}};
    PositionListPointIterator it(&list);
    const Seen all = walk(it, 0.0, BoundingBoxRegion());
    EXPECT_EQ(all.indexes, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(all.ends, (std::vector<std::uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(all.skipped, 0);
    // One position, or none, gives no point at all.
    Positions one{Position{5, 5}};
    PositionListPointIterator single(&one);
    single.begin(0.0, BoundingBoxRegion());
    EXPECT_EQ(single.valid, 0);
    PositionListPointIterator empty;
    empty.begin(0.0, BoundingBoxRegion());
    EXPECT_EQ(empty.valid, 0);
}

TEST(PositionLists, LeadingRunOutsideTheRectangle) {
    // Three points west of the rectangle, then two inside and one east of it.
    Positions list{Position{10, 500}, Position{20, 500}, Position{30, 500}, Position{1100, 500}, Position{1200, 500},
                   Position{5000, 500}};
    const BoundingBoxRegion clip = BoundingBoxRegion::withCorners(true, Position{1000, 0}, Position{2000, 1000});
    PositionListPointIterator it(&list);
    const Seen s = walk(it, 0.0, clip);
    // The walk starts on the last point before the line comes near the rectangle.
    EXPECT_EQ(s.indexes, (std::vector<std::int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(s.skipped, 1);
    // A start inside stays there and nothing is passed over.
    Positions inside{Position{1500, 500}, Position{1600, 500}};
    PositionListPointIterator in(&inside);
    const Seen t = walk(in, 0.0, clip);
    EXPECT_EQ(t.indexes, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(t.skipped, 0);
}

class ComposedEdges : public SearchMaps {
protected:
    void SetUp() override {
        MapSpec spec;
        spec.format = searchFormat();
        // A line due north in three steps of 1000, 1200 and 400 coordinate units, then a line
        // north and back sharply to the south-east.
        ts::Edge north;
        north.x = 4000;
        north.y = 4000;
        for (std::int64_t dy : {1000, 1200, 400}) north.nodes.push_back(ts::EdgeNode{{0, dy}, 0, 0, 0, 0, {}, {}});
        ts::Edge turn;
        turn.x = 9000;
        turn.y = 4000;
        turn.nodes = {ts::EdgeNode{{0, 1000}, 0, 0, 0, 0, {}, {}}, ts::EdgeNode{{1000, -1000}, 0, 0, 0, 0, {}, {}}};
        spec.root.edges = {north, turn};
        map_ = add(spec);
        ASSERT_TRUE(search_.begin(db, ExternFilter()));
    }
    Position at(std::size_t edge, std::size_t node) const {
        const ts::ElementModel& e = map_.model.tiles[0].edges[edge];
        const ts::TilePoint p = node == 0 ? e.start : e.nodes[node - 1];
        return Position{p.x, p.y};
    }

    AddedMap map_;
    MultiPolylineSearch search_;
};

TEST_F(ComposedEdges, LengthIsTheSumOfTheSteps) {
    // Shift 4: steps of 16000, 19200 and 6400 units north, each below 23170, so the packed y
    // distance of a step is (dy / 2)^2 and its root dy / 2.
    EXPECT_EQ(at(0, 3).y - at(0, 0).y, 16u * 2600u);
    EXPECT_EQ(search_.length(), 8000u + 9600u + 3200u);
}

TEST_F(ComposedEdges, NearestPointAndSide) {
    // East of the middle of the second step: the nearest point is on that step, due west.
    const Position a = at(0, 1);
    const Position b = at(0, 2);
    const Position p{a.x + 3000, a.y + 9600};
    Position nearest = Position::invalid;
    Position expected;
    const PackedDistance d = nearestPointOnSegment(p, a, b, expected);
    EXPECT_EQ(expected, (Position{a.x, a.y + 9600}));
    EXPECT_EQ(search_.nearestPointPacked(p, nearest), d);
    EXPECT_EQ(nearest, expected);
    // Going north, east is the right side and west the left.
    EXPECT_EQ(search_.sideOf(p), 3);
    EXPECT_EQ(search_.sideOf(Position{a.x - 3000, a.y + 100}), 2);

    // North, then sharply back south-east: a position north-east of the vertex is nearest to the
    // vertex on both segments and lies on the outer side of the right turn, the left, although
    // the first segment alone would put it on the right.
    search_.next();
    ASSERT_EQ(search_.valid, 1);
    const Position v = at(1, 1);
    const Position outer{v.x + 1000, v.y + 8000};
    Position q;
    EXPECT_EQ(search_.nearestPointPacked(outer, q), nearestPointOnSegment(outer, at(1, 0), v, expected));
    EXPECT_EQ(q, v);
    EXPECT_EQ(search_.sideOf(outer), 2);

    // No current edge: no side, no nearest point.
    search_.next();
    ASSERT_EQ(search_.valid, 0);
    search_.stop();
    Position untouched{1, 2};
    EXPECT_EQ(search_.sideOf(outer), 1);
    EXPECT_EQ(search_.nearestPointPacked(outer, untouched), 0xFFFFFFFFu);
    EXPECT_EQ(untouched, (Position{1, 2}));
    EXPECT_EQ(search_.length(), 0u);
}

// 32767 node records of kind 4 or of kind 7 in the tile: 32768 has bit length 16, so the stride
// is 2^15. The first node carries 32768 shape points, the others lie on it and carry none; the
// 32768th point's id reaches the next node's.
class IdOverflow : public SearchMaps {
protected:
    static ts::PointList steps(std::uint32_t n) {
        ts::PointList list;
        list.points.assign(n, ts::Delta{0, 1});
        return list;
    }
    // The number of points the walk hands out before it throws, or all of them.
    template <typename Step>
    static std::uint32_t run(const Step& step, bool& overflowed) {
        overflowed = false;
        std::uint32_t n = 0;
        try {
            while (step() && n < 100000) ++n;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "point iterator id overflow!");
            overflowed = true;
        }
        return n;
    }
};

TEST_F(IdOverflow, AreaRingAndComposedPart) {
    MapSpec spec;
    spec.format = searchFormat();
    ts::Area a;
    a.x = 100;
    a.y = 100;
    a.nodes.push_back(ts::AreaNode{ts::Delta{}, steps(32768)});
    a.trailingNodes = 32766;
    ts::Edge e;
    e.x = 100;
    e.y = 100;
    ts::EdgeNode first{{0, 0}, 0, 0, 0, 0, {}, steps(32768)};
    e.nodes.push_back(first);
    e.trailingNodes = 32766;
    spec.root.areas = {a};
    spec.root.edges = {e};
    add(spec);

    PolygonSearch areas;
    ASSERT_TRUE(areas.begin(db, ExternFilter()));
    AreaPointIterator& ring = areas.pointIterator(0.0);
    EXPECT_EQ(ring.stride, 32768u);
    bool overflowed = false;
    const std::uint32_t ringPoints = run(
        [&] {
            ++ring;
            return !(ring.current == Position::invalid);
        },
        overflowed);
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(ringPoints, 32767u);

    MultiPolylineSearch lines;
    ASSERT_TRUE(lines.begin(db, ExternFilter()));
    EdgePointIterator& whole = lines.pointIterator(0.0);
    EXPECT_EQ(whole.partStride, 32768u);
    const std::uint32_t partPoints = run(
        [&] {
            whole.advance();
            return whole.valid != 0;
        },
        overflowed);
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(partPoints, 32767u);
}

}  // namespace
}  // namespace searchtest
