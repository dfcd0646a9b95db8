// The element reference over an edge search standing on an edge of a road map: every segment in
// both directions as the builder's model says, the directed-number rule, reversal and emptiness.
#include "engine/routing/ElementRef.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/access/ExternFilter.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/TypeCode.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::routing {
namespace {

namespace ts = velmo::testsupport;
using access::Position;

ts::TilePoint pointOf(const Position& p) { return {p.x, p.y}; }

std::vector<ts::TilePoint> walk(access::PointIterator& it) {
    std::vector<ts::TilePoint> out;
    for (int n = 0; it.valid != 0 && n < 100; ++n) {
        out.push_back(pointOf(it.position));
        it.advance();
    }
    return out;
}

// A composed street with a bend and a stored length, a one-way street and a drawn-only spur of the
// default code.
ts::RoadMapBuilder roads() {
    ts::RoadMapBuilder b(R"(
A---B--+
    |  |
    D  C
       |
E->-F  |
       G
)");
    b.cellSize(10, 10)
        .anchor(0x80000000u, 0x80000000u)
        .road("A-B-C-G", "tc=31011040; street=Hauptstrasse; lengths=-,70,-")
        .road("E-F", "tc=31011070");
    return b;
}

class ElementRefOnSearch : public ts::RoadMapFixture {};

TEST_F(ElementRefOnSearch, EverySegmentBothWaysAsModelled) {
    const ts::RoadMaps maps = open(roads());
    const ts::RoadMapModel& m = maps.map("main");
    ASSERT_EQ(m.segments.size(), 5u);
    access::PolylineSearch s;
    ElementRef r(s);
    std::set<std::uint32_t> seen;
    for (bool ok = s.begin(db, access::ExternFilter()); ok; ok = s.valid != 0) {
        const ts::RoadSegmentModel* seg = nullptr;
        for (const ts::RoadSegmentModel& k : m.segments) {
            if (k.recordAddress == s.cursor.currentNode) seg = &k;
        }
        ASSERT_NE(seg, nullptr) << s.cursor.currentNode;
        const bool back = s.direction != 0;
        SCOPED_TRACE(seg->from + "-" + seg->to + (back ? " backwards" : " forwards"));
        EXPECT_FALSE(r.isEmpty());
        std::vector<ts::TilePoint> points{seg->start};
        points.insert(points.end(), seg->shape.begin(), seg->shape.end());
        points.push_back(seg->end);
        if (back) points = std::vector<ts::TilePoint>(points.rbegin(), points.rend());
        EXPECT_EQ(pointOf(r.firstPosition()), points.front());
        EXPECT_EQ(pointOf(r.lastPosition()), points.back());
        EXPECT_EQ(walk(r.pointIterator()), points);
        EXPECT_EQ(std::string(r.typeCode()), seg->typeCode);
        // The map declares every code a line type, so each has an index naming it.
        ASSERT_NE(r.lineTypeIndex(), 0u);
        EXPECT_STREQ(base::lineTypeCodeByIndex(r.lineTypeIndex()), r.typeCode());
        EXPECT_EQ(r.length(), seg->length);
        const access::ElementId id = r.elementId();
        EXPECT_EQ(id.number, back ? seg->backward : seg->forward);
        EXPECT_EQ(id.mapIndex(), m.index);
        EXPECT_EQ(s.current.number, id.number);
        seen.insert(id.number);

        // Reversed, the reference reads the other visit of the same edge; reversing again restores.
        r.reverse();
        EXPECT_EQ(pointOf(r.firstPosition()), points.back());
        EXPECT_EQ(pointOf(r.lastPosition()), points.front());
        EXPECT_EQ(r.elementId().number, back ? seg->forward : seg->backward);
        EXPECT_EQ(r.length(), seg->length);
        r.reverse();
        EXPECT_EQ(r.elementId().number, id.number);
        s.next();
    }
    EXPECT_EQ(seen.size(), 2 * m.segments.size());
    // The stored length of B-C and the spur's default code.
    EXPECT_EQ(m.segment("B", "C")->length, 70.0);
    EXPECT_EQ(m.segment("B", "D")->typeCode, "31011050");
}

TEST(ElementRefDirectedNumber, EvenNumberPlusTheVisitDirection) {
    // The record's number made even, then 1 more walking backwards (32-bit wrapping).
    struct Case {
        std::uint32_t record;
        std::uint8_t backwards;
        std::uint32_t number;
    };
    const Case cases[] = {
        {6, 1, 7}, {7, 0, 8}, {6, 0, 6}, {7, 1, 9}, {0, 0, 0}, {0, 1, 1}, {0xFFFFFFFFu, 0, 0}, {0xFFFFFFFFu, 1, 1},
        {0xFFFFFFFEu, 1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        access::PolylineSearch s;
        s.cursor.currentNode = c.record;
        s.cursor.mapIndex = 3;
        s.direction = c.backwards;
        const access::ElementId id = ElementRef(s).elementId();
        EXPECT_EQ(id.number, c.number) << c.record << " " << int{c.backwards};
        EXPECT_EQ(id.mapIndex(), 3u);
        EXPECT_EQ(s.current.number, c.number);
    }
}

TEST_F(ElementRefOnSearch, EmptyOffAnEdge) {
    open(roads());
    access::PolylineSearch s;
    ElementRef r(s);
    EXPECT_TRUE(r.isEmpty());
    ASSERT_TRUE(s.begin(db, access::ExternFilter()));
    EXPECT_FALSE(r.isEmpty());
    s.stop();
    EXPECT_TRUE(r.isEmpty());
    // A search whose walk ran out stands on no edge either.
    ASSERT_TRUE(s.begin(db, access::ExternFilter()));
    for (int n = 0; s.valid != 0 && n < 100; ++n) s.next();
    EXPECT_TRUE(r.isEmpty());
}

}  // namespace
}  // namespace com::kest::quor::routing
