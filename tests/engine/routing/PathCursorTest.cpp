// Walking a path's points: the shared junction point once, elements without points passed over
// wherever they stand, a cursor that turns invalid (not dangling) once the path or the database's
// element search moves under it, and one with a walk storage of its own that only a change of the
// path or of the maps interrupts.
#include "engine/routing/PathCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/access/PolylineSearch.h"
#include "engine/routing/PathPoints.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::access {
namespace {

namespace ts = velmo::testsupport;
using routing::at;
using routing::samePoints;

constexpr std::uint32_t kAppend = 0xFFFFFFFFu;
const Position kInvalid = Position::invalid;



// A-B straight, B-C with a shape point, C-D straight.
ts::RoadMapBuilder roads() {
    ts::RoadMapBuilder b(R"(
A---B---+
        |
        |
    D---C
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    return b;
}

std::vector<Position> walk(PathCursor& c) {
    std::vector<Position> out;
    for (; c.isValid() && out.size() < 100; c.next()) out.push_back(c.currentPoint());
    return out;
}

class PathCursorOnRoads : public ts::RoadMapFixture {
protected:
    void SetUp() override {
        maps = open(roads());
        const ts::RoadMapModel& m = maps.map("main");
        for (const char* n : {"A", "B", "C", "D"}) node[n] = at(m.nodes.at(n));
        const ts::RoadSegmentModel* bc = m.segment("B", "C");
        bend = at(bc->shape.at(0));
    }
    ElementId edge(const std::string& a, const std::string& b) const {
        const ts::RoadMapModel& m = maps.map("main");
        return ElementId{0, m.directed(a, b), m.index};
    }
    void whole(Path& p, const std::string& a, const std::string& b) { p.addElement(edge(a, b), kInvalid, kInvalid, false, kAppend); }

    ts::RoadMaps maps;
    std::map<std::string, Position> node;
    Position bend;
};

TEST_F(PathCursorOnRoads, WalksVisitEveryPointOnce) {
    const Position A = node["A"], B = node["B"], C = node["C"], D = node["D"];
    const Position X{A.x - 500, A.y + 700};
    const Position Q{C.x, C.y + (bend.y - C.y) / 2};
    const ElementId missing{0, 0x00FFFFF0u, maps.map("main").index};
    struct Case {
        const char* what;
        std::vector<PathElement> elements;
        std::vector<Position> expected;
    };
    const std::vector<Case> cases = {
        {"empty path", {}, {}},
        {"one straight connection", {{ElementId{}, A, B}}, {A, B}},
        {"two elements meeting at a junction", {{edge("A", "B"), kInvalid, kInvalid}, {edge("B", "C"), kInvalid, kInvalid}},
         {A, B, bend, C}},
        {"backwards with connections at both ends",
         {{ElementId{}, X, D}, {edge("D", "C"), kInvalid, kInvalid}, {edge("C", "B"), kInvalid, kInvalid},
          {edge("B", "A"), kInvalid, kInvalid}, {ElementId{}, A, X}},
         {X, D, C, bend, B, A, X}},
        {"a part ending inside its element", {{edge("A", "B"), kInvalid, kInvalid}, {edge("B", "C"), kInvalid, Q}, {ElementId{}, Q, X}},
         {A, B, bend, Q, X}},
        // Elements without points: a connection lacking an end, a missing map element, a part cut
        // down to nothing (it starts at the far end).
        {"pointless elements first", {{ElementId{}, A, kInvalid}, {missing, kInvalid, kInvalid}, {edge("A", "B"), kInvalid, kInvalid}},
         {A, B}},
        {"pointless elements in the middle",
         {{edge("A", "B"), kInvalid, kInvalid}, {ElementId{}, kInvalid, B}, {missing, kInvalid, kInvalid},
          {edge("A", "B"), B, kInvalid}, {edge("B", "C"), kInvalid, kInvalid}},
         {A, B, bend, C}},
        {"pointless elements last", {{edge("C", "D"), kInvalid, kInvalid}, {missing, kInvalid, kInvalid}}, {C, D}},
        {"only pointless elements", {{missing, kInvalid, kInvalid}, {ElementId{}, kInvalid, kInvalid}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path path(&db);
        for (const PathElement& e : c.elements) path.addElement(e.element, e.from, e.to, false, kAppend);
        PathCursor cursor;
        cursor.begin(path.elements(), path, path.elementsEnd());
        EXPECT_EQ(cursor.isValid(), !c.expected.empty());
        EXPECT_TRUE(samePoints(walk(cursor), c.expected));
        // Past the end: not valid, the invalid position, next keeps it there.
        EXPECT_FALSE(cursor.isValid());
        EXPECT_EQ(cursor.currentPoint(), kInvalid);
        cursor.next();
        EXPECT_EQ(cursor.element(), path.elementsEnd());
    }
}

TEST_F(PathCursorOnRoads, NeverBegunOrClearedGivesNoPoint) {
    PathCursor cursor;
    EXPECT_FALSE(cursor.isValid());
    EXPECT_EQ(cursor.currentPoint(), kInvalid);
    Path path(&db);
    path.addConnection(node["A"], node["B"], false, kAppend);
    cursor.begin(path.elements(), path, path.elementsEnd());
    ASSERT_TRUE(cursor.isValid());
    cursor.clear();
    EXPECT_FALSE(cursor.isValid());
    EXPECT_EQ(cursor.access(), nullptr);
    EXPECT_EQ(cursor.currentPoint(), kInvalid);
}

TEST_F(PathCursorOnRoads, AtLastElementStandsOnTheLastElementUnstarted) {
    Path path(&db);
    PathCursor none = PathCursor::atLastElement(path);
    EXPECT_EQ(none.element(), path.elementsEnd());
    EXPECT_EQ(none.end(), path.elementsEnd());
    EXPECT_EQ(none.access(), &path);
    whole(path, "A", "B");
    whole(path, "B", "C");
    const std::uint32_t refs = path.elementRefCount();
    PathCursor last = PathCursor::atLastElement(path);
    EXPECT_EQ(last.element(), path.elementsEnd() - 1);
    EXPECT_EQ(last.end(), path.elementsEnd());
    EXPECT_EQ(last.access(), &path);
    EXPECT_FALSE(last.isValid());
    EXPECT_EQ(path.elementRefCount(), refs);
}

// Each way of moving the path or the search under a cursor that stands on a search's point; the
// cursor must neither read on (a dangling iterator) nor give a point.
TEST_F(PathCursorOnRoads, DisturbedCursorTurnsInvalid) {
    const Position A = node["A"], B = node["B"];
    enum Disturbance { erase, assign, foreignRef, searchMoved, searchOnOtherElement };
    for (Disturbance d : {erase, assign, foreignRef, searchMoved, searchOnOtherElement}) {
        SCOPED_TRACE(static_cast<int>(d));
        Path path(&db);
        whole(path, "A", "B");
        whole(path, "B", "C");
        Path bigger(&db);
        for (int i = 0; i < 40; ++i) bigger.addConnection(A, B, false, kAppend);
        PathCursor cursor;
        cursor.begin(path.elements(), path, path.elementsEnd());
        ASSERT_TRUE(cursor.isValid());
        ASSERT_EQ(cursor.currentPoint(), A);
        switch (d) {
        case erase:
            path.eraseElements();
            break;
        case assign:
            // The element vector is reallocated: the cursor's element pointer dangles.
            path.assign(bigger);
            break;
        case foreignRef:
            path.elementRef(PathElement{ElementId{}, B, A});
            break;
        case searchMoved:
            db.polylineSearch.stop();
            break;
        case searchOnOtherElement:
            ASSERT_TRUE(PolylineSearch::beginAtElement(db, edge("C", "D"), db.polylineSearch));
            break;
        }
        EXPECT_FALSE(cursor.isValid());
        EXPECT_EQ(cursor.currentPoint(), kInvalid);
        cursor.next();
        EXPECT_FALSE(cursor.isValid());
        EXPECT_EQ(cursor.element(), cursor.end());
    }
}

// A walk over a trace element survives the database's search moving, and the other way round.
TEST_F(PathCursorOnRoads, OnlyTheReferenceInUseMatters) {
    const Position A = node["A"], B = node["B"], C = node["C"];
    Path path(&db);
    path.addConnection(A, B, false, kAppend);
    whole(path, "B", "C");
    PathCursor cursor;
    cursor.begin(path.elements(), path, path.elementsEnd());
    ASSERT_EQ(cursor.currentPoint(), A);
    ASSERT_TRUE(PolylineSearch::beginAtElement(db, edge("C", "D"), db.polylineSearch));
    cursor.next();
    EXPECT_EQ(cursor.currentPoint(), B);
    cursor.next();
    EXPECT_EQ(cursor.currentPoint(), bend);
    // Standing the search on the same element again leaves it (and the cursor) as it was.
    ASSERT_TRUE(PolylineSearch::beginAtElement(db, edge("B", "C"), db.polylineSearch));
    cursor.next();
    EXPECT_EQ(cursor.currentPoint(), C);
}

// The moves that end a shared walk leave a walk with its own storage where it stood; a change of
// the path ends it, and maps switched off and on interrupt it.
TEST_F(PathCursorOnRoads, AWalkOfItsOwnIsDisturbedOnlyByItsPathOrTheMaps) {
    const Position A = node["A"], B = node["B"], C = node["C"];
    enum Disturbance { foreignRef, searchMoved, searchOnOtherElement, erase, mapsSwitched };
    for (Disturbance d : {foreignRef, searchMoved, searchOnOtherElement, erase, mapsSwitched}) {
        SCOPED_TRACE(static_cast<int>(d));
        Path path(&db);
        whole(path, "A", "B");
        whole(path, "B", "C");
        PathWalk own;
        PathCursor cursor;
        cursor.begin(path.elements(), path, path.elementsEnd(), &own);
        ASSERT_EQ(cursor.currentPoint(), A);
        switch (d) {
        case foreignRef: path.elementRef(PathElement{ElementId{}, B, A}); break;
        case searchMoved: db.polylineSearch.stop(); break;
        case searchOnOtherElement: ASSERT_TRUE(PolylineSearch::beginAtElement(db, edge("C", "D"), db.polylineSearch)); break;
        case erase: path.eraseElements(); break;
        case mapsSwitched:
            db.deactivateAllMaps();
            db.activateAllMaps();
            break;
        }
        if (d == erase || d == mapsSwitched) {
            EXPECT_FALSE(cursor.isValid());
            EXPECT_EQ(cursor.currentPoint(), kInvalid);
            EXPECT_TRUE(cursor.interrupted());
            continue;
        }
        EXPECT_FALSE(cursor.interrupted());
        EXPECT_TRUE(samePoints(walk(cursor), {A, B, bend, C}));
        EXPECT_FALSE(cursor.interrupted());
    }
}

}  // namespace
}  // namespace com::kest::quor::access
