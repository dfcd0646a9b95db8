// The route path on a small road map: ids, the element operations with their change counts, and
// the geometry each kind of element hands out, compared with the road-map builder's model.
#include "engine/routing/Path.h"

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
using routing::ElementRef;

constexpr std::uint32_t kAppend = 0xFFFFFFFFu;



// A straight segment A-B and a bent one B-C (its shape point where the line turns south).
ts::RoadMapBuilder roads() {
    ts::RoadMapBuilder b(R"(
A---B---+
        |
        |
        C
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    return b;
}

// The model's points of the segment walked from a to b.
std::vector<Position> modelPoints(const ts::RoadMapModel& m, const std::string& a, const std::string& b) {
    const ts::RoadSegmentModel* s = m.segment(a, b);
    std::vector<Position> out{at(s->start)};
    for (const ts::TilePoint& p : s->shape) out.push_back(at(p));
    out.push_back(at(s->end));
    if (s->from != a) out = std::vector<Position>(out.rbegin(), out.rend());
    return out;
}

ElementId edge(const ts::RoadMapModel& m, const std::string& a, const std::string& b) {
    return ElementId{0, m.directed(a, b), m.index};
}

std::vector<Position> points(ElementRef r) {
    std::vector<Position> out;
    if (r.isEmpty()) return out;
    for (PointIterator& it = r.pointIterator(); it.valid != 0 && out.size() < 100; it.advance()) {
        out.push_back(it.position);
    }
    return out;
}

TEST(PathIds, ConsecutiveInTheOrderPathsAreMade) {
    Path a(nullptr);
    Path b(nullptr);
    Path c(nullptr);
    EXPECT_EQ(b.id(), a.id() + 1);
    EXPECT_EQ(c.id(), b.id() + 1);
    EXPECT_EQ(a.changeCount(), 0u);
    EXPECT_EQ(a.elementCount(), 0u);
    EXPECT_EQ(a.elements(), a.elementsEnd());
}

TEST(PathElements, AddInsertsReversesAndAppends) {
    const Position p{10, 20};
    const Position q{30, 40};
    const Position invalid = Position::invalid;
    struct Case {
        std::uint32_t number;
        Position from, to;
        bool reverse;
        std::uint32_t storedNumber;
        Position storedFrom, storedTo;
    };
    const Case cases[] = {
        {6, p, q, true, 7, q, p},
        {7, p, q, true, 6, q, p},
        {6, p, q, false, 6, p, q},
        {0, p, q, true, 0, q, p},
        {9, invalid, q, true, 8, q, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Path path(nullptr);
        path.addElement(ElementId{5, c.number, 3}, c.from, c.to, c.reverse, kAppend);
        ASSERT_EQ(path.elementCount(), 1u);
        const PathElement& e = path.elements()[0];
        EXPECT_EQ(e.element.number, c.storedNumber);
        EXPECT_EQ(e.element.mapIndex(), 3u);
        EXPECT_EQ(e.from, c.storedFrom);
        EXPECT_EQ(e.to, c.storedTo);
    }

    // Index 0 inserts in front, an index inside inserts before that element, any index not below
    // the count appends.
    Path path(nullptr);
    path.addElement(ElementId{0, 2, 1}, p, q, false, kAppend);
    path.addElement(ElementId{0, 4, 1}, p, q, false, 0);
    path.addElement(ElementId{0, 6, 1}, p, q, false, 1);
    path.addElement(ElementId{0, 8, 1}, p, q, false, 3);
    path.addConnection(p, q, true, 99);
    std::vector<std::uint32_t> numbers;
    for (const PathElement* e = path.elements(); e != path.elementsEnd(); ++e) numbers.push_back(e->element.number);
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{4, 6, 2, 8, 0}));
    EXPECT_EQ(path.elements()[4].element.mapIndex(), 0u);
    EXPECT_EQ(path.elements()[4].from, q);
    EXPECT_EQ(path.changeCount(), 5u);
}

TEST(PathElements, EveryOperationRaisesTheChangeCount) {
    const Position p{10, 20};
    const Position q{30, 40};
    Path result(nullptr);
    result.addConnection(p, q, false, kAppend);
    result.addElement(ElementId{0, 4, 0}, p, q, false, kAppend);
    Path path(nullptr);
    const std::uint32_t id = path.id();
    const PathElement block[] = {{ElementId{0, 2, 0}, p, q}, {ElementId{0, 3, 0}, q, p}, {ElementId{}, p, p}};

    struct Step {
        const char* what;
        std::uint32_t count;
        std::size_t elements;
    };
    std::vector<Step> seen;
    path.eraseElements();
    seen.push_back({"erase of an empty path", path.changeCount(), path.elementCount()});
    path.addConnection(p, q, false, kAppend);
    seen.push_back({"connection", path.changeCount(), path.elementCount()});
    path.addElements(block, 0);
    seen.push_back({"block of three", path.changeCount(), path.elementCount()});
    path.eraseElements();
    path.assign(result);
    seen.push_back({"erase then assign", path.changeCount(), path.elementCount()});
    path.assign(path);
    seen.push_back({"assign of itself", path.changeCount(), path.elementCount()});

    const std::vector<std::pair<std::uint32_t, std::size_t>> expected = {{1, 0}, {2, 1}, {5, 4}, {7, 2}, {8, 2}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].count, expected[i].first) << seen[i].what;
        EXPECT_EQ(seen[i].elements, expected[i].second) << seen[i].what;
    }
    EXPECT_EQ(path.id(), id);
    EXPECT_EQ(path.elements()[1].element.number, 4u);
}

TEST(PathElements, BlockGoesInAsOneInItsOrder) {
    const Position p{10, 20};
    const Position q{30, 40};
    Path path(nullptr);
    path.addElement(ElementId{0, 10, 0}, p, q, false, kAppend);
    path.addElement(ElementId{0, 12, 0}, p, q, false, kAppend);
    const PathElement block[] = {{ElementId{0, 2, 0}, p, q}, {ElementId{0, 4, 0}, q, p}};
    path.addElements(block, 1);
    std::vector<std::uint32_t> numbers;
    for (const PathElement* e = path.elements(); e != path.elementsEnd(); ++e) numbers.push_back(e->element.number);
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{10, 2, 4, 12}));
    EXPECT_EQ(path.elements()[2].from, q);
}

class PathOnRoads : public ts::RoadMapFixture {};

TEST_F(PathOnRoads, AssignCopiesTheScratchTraceButNotTheNamesOrTheId) {
    open(roads());
    Path source(&db);
    const Position p{100, 200};
    const Position q{400, 600};
    source.addConnection(p, q, false, kAppend);
    ElementRef r = source.elementRef(source.elements()[0]);
    ASSERT_NE(r.trace(), nullptr);
    Path copy(nullptr);
    copy.assign(source);
    EXPECT_EQ(copy.database(), &db);
    EXPECT_EQ(copy.scratch().points.size(), 2u);
    EXPECT_EQ(copy.scratch().length, source.scratch().length);
    EXPECT_EQ(copy.scratch().bounds.min(), p);
    EXPECT_EQ(copy.scratch().bounds.max(), q);
    EXPECT_EQ(copy.current().trace(), &copy.scratch());
    EXPECT_NE(copy.id(), source.id());
}

TEST_F(PathOnRoads, ElementRefGivesTheModelledPoints) {
    const ts::RoadMaps maps = open(roads());
    const ts::RoadMapModel& m = maps.map("main");
    ASSERT_EQ(m.segments.size(), 2u);
    const Position A = at(m.nodes.at("A"));
    const Position B = at(m.nodes.at("B"));
    const Position C = at(m.nodes.at("C"));
    const Position bend = modelPoints(m, "B", "C")[1];
    ASSERT_EQ(bend.y, B.y);
    ASSERT_EQ(bend.x, C.x);
    // On the level leg B-bend and on the upright leg bend-C: their own nearest points.
    const Position P{B.x + (bend.x - B.x) / 2, B.y};
    const Position Q{C.x, C.y + (bend.y - C.y) / 2};
    const Position invalid = Position::invalid;
    const ElementId missing{0, 0x00FFFFF0u, m.index};
    const double straight = std::sqrt(squaredDistance(A, C));

    struct Case {
        const char* what;
        bool withDatabase;
        PathElement element;
        bool onSearch;
        std::vector<Position> expected;
    };
    const std::vector<Case> cases = {
        {"whole forwards", true, {edge(m, "A", "B"), invalid, invalid}, true, {A, B}},
        {"whole backwards", true, {edge(m, "B", "A"), invalid, invalid}, true, {B, A}},
        {"whole with a bend", true, {edge(m, "B", "C"), invalid, invalid}, true, {B, bend, C}},
        {"whole with a bend backwards", true, {edge(m, "C", "B"), invalid, invalid}, true, {C, bend, B}},
        {"from a point to the far end", true, {edge(m, "B", "C"), P, invalid}, false, {P, bend, C}},
        {"from the entry to a point", true, {edge(m, "B", "C"), invalid, Q}, false, {B, bend, Q}},
        {"backwards between two points", true, {edge(m, "C", "B"), Q, P}, false, {Q, bend, P}},
        {"straight connection", true, {ElementId{}, A, C}, false, {A, C}},
        {"straight connection without a database", false, {ElementId{}, A, C}, false, {A, C}},
        {"map element without a database", false, {edge(m, "A", "B"), invalid, invalid}, false, {}},
        {"part without a database", false, {edge(m, "B", "C"), P, invalid}, false, {}},
        {"connection lacking its end", true, {ElementId{}, A, invalid}, false, {}},
        {"missing element", true, {missing, invalid, invalid}, true, {}},
        {"part of a missing element", true, {missing, P, invalid}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path path(c.withDatabase ? &db : nullptr);
        const std::uint32_t before = path.elementRefCount();
        ElementRef r = path.elementRef(c.element);
        EXPECT_EQ(path.elementRefCount(), before + 1);
        EXPECT_EQ(r.search() != nullptr, c.onSearch);
        if (c.onSearch) {
            EXPECT_EQ(r.search(), &db.polylineSearch);
        } else {
            EXPECT_EQ(r.trace(), &path.scratch());
        }
        EXPECT_EQ(path.current().trace(), r.trace());
        EXPECT_EQ(path.current().search(), r.search());
        EXPECT_EQ(r.isEmpty(), c.expected.empty());
        EXPECT_TRUE(samePoints(points(r), c.expected));
    }
    // The connection's trace sums the straight distance.
    Path path(&db);
    EXPECT_DOUBLE_EQ(path.elementRef(PathElement{ElementId{}, A, C}).length(), straight);
}

}  // namespace
}  // namespace com::kest::quor::access
