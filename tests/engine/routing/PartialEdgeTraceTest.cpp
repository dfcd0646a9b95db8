// The part of a directed edge between two points, on a bent edge walked both ways: whole, from or
// to a point, within one segment, across segments, and the cases that leave it empty.
#include "engine/routing/PartialEdgeTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/access/ExternFilter.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/ElementRef.h"
#include "engine/routing/TypeCodeEntry.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::routing {
namespace {

namespace ts = velmo::testsupport;
using access::Position;

Position at(const ts::TilePoint& p) { return Position{p.x, p.y}; }

// A 40 m east, 20 m south, 40 m east bend from A to B: four points, three segments.
ts::RoadMapBuilder bend() {
    ts::RoadMapBuilder b(R"(
A---+
    |
    |
    +---B
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u).road("A-B", "tc=31011050");
    return b;
}

// The point of the walk nearest to q by the segment rule the edge queries follow (first segment
// with the strictly least distance), with the slot of the point at or after it.
struct Nearest {
    Position point;
    std::size_t slot = 0;
};
Nearest nearestOn(const std::vector<Position>& walk, const Position& q) {
    Nearest best;
    access::PackedDistance least = 0xFFFFFFFFu;
    for (std::size_t k = 1; k < walk.size(); ++k) {
        Position n;
        const access::PackedDistance d = access::nearestPointOnSegment(q, walk[k - 1], walk[k], n);
        if (d < least) {
            least = d;
            best.point = n;
            best.slot = n == walk[k - 1] ? k - 1 : k;
        }
    }
    return best;
}

class PartialEdgeTraceOnBend : public ts::RoadMapFixture {
protected:
    // Stands the search on the directed edge, by walking every edge of the map.
    void standOn(access::PolylineSearch& s, std::uint32_t directed) {
        for (bool ok = s.begin(db, access::ExternFilter()); ok; ok = s.valid != 0) {
            if (ElementRef(s).elementId().number == directed) return;
            s.next();
        }
        FAIL() << "no edge " << directed;
    }
};

TEST_F(PartialEdgeTraceOnBend, PartsOfTheEdgeInTraversalOrder) {
    const ts::RoadMaps maps = open(bend());
    const ts::RoadMapModel& m = maps.map("main");
    const ts::RoadSegmentModel* seg = m.segment("A", "B");
    ASSERT_NE(seg, nullptr);
    ASSERT_EQ(seg->shape.size(), 2u);
    const Position A = at(seg->start), s1 = at(seg->shape[0]), s2 = at(seg->shape[1]), B = at(seg->end);
    const std::vector<Position> forward{A, s1, s2, B};
    const std::vector<Position> backward{B, s2, s1, A};

    // Query points a little off the edge: a quarter and three quarters along the first segment,
    // the middle of the second and of the third.
    const Position off{0, 300};
    const Position q0a{A.x + (s1.x - A.x) / 4 + off.x, A.y + off.y};
    const Position q0b{A.x + 3 * (s1.x - A.x) / 4 + off.x, A.y + off.y};
    const Position q1{s1.x + 300, s2.y + (s1.y - s2.y) / 2};
    const Position q2{s2.x + (B.x - s2.x) / 2, s2.y - 300};
    const Position none = Position::invalid;

    struct Case {
        const char* name;
        bool reversed;
        Position a;
        Position b;
        // Model points, or the nearest point of a query by the rule above.
        std::vector<Position> expected;
    };
    // The nearest points on each walk; the two directions share the plan's points.
    const auto nf = [&](const Position& q) { return nearestOn(forward, q).point; };
    const auto nb = [&](const Position& q) { return nearestOn(backward, q).point; };
    const std::vector<Case> cases{
        {"both invalid: the whole edge", false, none, none, {A, s1, s2, B}},
        {"from the far end: empty", false, B, none, {}},
        {"equal ends: the point twice", false, q1, q1, {nf(q1), nf(q1)}},
        {"one segment forwards", false, q0a, q0b, {nf(q0a), nf(q0b)}},
        {"one segment backwards: empty", false, q0b, q0a, {}},
        {"across segments", false, q0a, q2, {nf(q0a), s1, s2, nf(q2)}},
        {"across segments backwards: empty", false, q2, q0a, {}},
        {"from the entry point", false, none, q1, {A, s1, nf(q1)}},
        {"to the far end", false, q1, none, {nf(q1), s2, B}},
        {"to the far end given", false, q0a, B, {nf(q0a), s1, s2, B}},
        {"from a shape point", false, s1, q2, {s1, s2, nf(q2)}},
        {"to the end of its segment", false, q0a, s1, {nf(q0a), s1}},
        {"reversed: the whole edge", true, none, none, {B, s2, s1, A}},
        {"reversed: one segment forwards", true, q0b, q0a, {nb(q0b), nb(q0a)}},
        {"reversed: one segment backwards: empty", true, q0a, q0b, {}},
        {"reversed: across segments", true, q2, q0a, {nb(q2), s2, s1, nb(q0a)}},
        {"reversed: from the far end: empty", true, A, none, {}},
    };

    const char* type = base::TypeCode::lookup(true, "31011050");
    const TypeCodeEntry* entry = TypeCodeEntry::existing(type);
    ASSERT_NE(entry, nullptr);
    EdgeTrace trace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        access::PolylineSearch s;
        const std::uint32_t directed = c.reversed ? m.directed("B", "A") : m.directed("A", "B");
        standOn(s, directed);
        // One trace for every case: each call empties it first.
        partialEdgeTrace(trace, s, c.a, c.b);
        ASSERT_EQ(trace.points.size(), c.expected.size());
        double length = 0.0;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(trace.points[k], c.expected[k]) << "point " << k;
            if (k > 0) length += std::sqrt(access::squaredDistance(c.expected[k - 1], c.expected[k]));
        }
        EXPECT_DOUBLE_EQ(trace.length, length);
        EXPECT_EQ(trace.elementId.number, directed);
        EXPECT_EQ(trace.elementId.mapIndex(), m.index);
        EXPECT_EQ(trace.typeCode, type);
        EXPECT_EQ(trace.lineTypeIndex, entry->lineTypeIndex);
        EXPECT_NE(trace.lineTypeIndex, 0u);
    }
}

TEST_F(PartialEdgeTraceOnBend, SearchOnNoEdgeGivesAnEmptyTrace) {
    open(bend());
    access::PolylineSearch s;
    EdgeTrace trace;
    trace.addPoint(Position{1, 2});
    partialEdgeTrace(trace, s, Position::invalid, Position::invalid);
    EXPECT_TRUE(trace.points.empty());
    EXPECT_EQ(trace.length, 0.0);
}

}  // namespace
}  // namespace com::kest::quor::routing
