#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/GeometryFixtures.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using tolv::base::java::lang::String;
using velmo::test::geo::bufferOf;
using velmo::test::geo::geometryOf;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;
using velmo::test::geo::Points;
using velmo::test::geo::pointsOf;
using velmo::test::geo::text;

namespace {

std::vector<std::int32_t> kindsOf(const DoubleGeometryPtr& g) {
    std::vector<std::int32_t> kinds;
    for (std::int32_t i = 0; i < g->size; ++i) kinds.push_back(g->kinds->data[i]);
    return kinds;
}

DoubleGeometryPtr parsed(const char* s) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->parse(String::fromUTF8(s));
    return g;
}

// An area of two rings, a line with a cubic piece, a single point.
const TypedPoints kMixed = {{3, 0, 0}, {5, 4, 0}, {5, 4, 4}, {4, 1, 1}, {5, 2, 1}, {5, 2, 2}, {2, 10, 0},
                            {6, 11, 1}, {6, 12, 1}, {5, 13, 0}, {1, 20, 20}};

}  // namespace

TEST(DoubleGeometryTest, SlotOperationsAppendTheirKinds) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->addPointPart(1, 1);
    g->startLine(2, 2);
    g->lineTo(3, 3);
    g->quadTo(4, 4, 5, 5);
    g->cubicTo(6, 6, 7, 7, 8, 8);
    g->startArea(9, 9);
    g->startSubArea(10, 10);
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{1, 2, 5, 6, 5, 6, 6, 5, 3, 4}));
    EXPECT_EQ(g->addPoint(DoubleGeometry::KIND_CONTINUE, 11, 11), 10);
    EXPECT_EQ(g->x->data[10], 11);
    EXPECT_EQ(g->kinds->length, g->x->length);
    EXPECT_EQ(pointsOf(g).back(), std::make_pair(11.0, 11.0));
    // 255 is stored as the byte -1.
    EXPECT_EQ(g->addPoint(255, 0, 0), 11);
    EXPECT_EQ(g->kinds->data[11], -1);
    const DoubleGeometryPtr shared(new DoubleGeometry(g));
    EXPECT_EQ(shared->size, 12);
    EXPECT_EQ(shared->kinds.get(), g->kinds.get());
    EXPECT_EQ(shared->x.get(), g->x.get());
}

TEST(DoubleGeometryTest, PartsAreasAndKindSearches) {
    const DoubleGeometryPtr g = geometryOf(kMixed);
    EXPECT_EQ(g->endOfPart(1), 3);     // stops at the KIND_SUBAREA point
    EXPECT_EQ(g->endOfArea(1), 6);     // runs over it to the line
    EXPECT_EQ(g->endOfPart(7), 10);    // over the control points
    EXPECT_EQ(g->endOfPart(10), 10);
    EXPECT_EQ(g->endOfArea(10), 10);
    EXPECT_EQ(g->indexOfKind(0, DoubleGeometry::KIND_LINE), 6);
    EXPECT_EQ(g->indexOfKind(7, DoubleGeometry::KIND_LINE), 11);
    // Outside 0 .. size: beyond answers size, negative counts from 0.
    EXPECT_EQ(g->endOfPart(11), 11);
    EXPECT_EQ(g->endOfPart(500), 11);
    EXPECT_EQ(g->endOfArea(-7), 0);
    EXPECT_EQ(g->indexOfKind(-3, 3), 0);
    EXPECT_EQ(g->indexOfKind(99, 3), 11);

    // Placeholders (255 or -1 alike) and kind 10 end a part; kind 10 prints no letter.
    const DoubleGeometryPtr p = geometryOf({{2, 0, 0}, {5, 1, 0}, {-1, 9, 9}, {2, 3, 3}, {5, 4, 4}, {10, 5, 5},
                                            {5, 6, 6}});
    EXPECT_EQ(p->endOfPart(1), 2);
    EXPECT_EQ(p->indexOfKind(0, 255), 2);
    EXPECT_EQ(p->indexOfKind(0, -1), 2);
    EXPECT_EQ(p->indexOfKind(3, 255), 7);
    EXPECT_EQ(p->endOfPart(4), 5);
    EXPECT_EQ(p->endOfArea(4), 5);
    EXPECT_EQ(text(p), "l 0 0 1 0 9 9 l 3 3 4 4 5 5 6 6 ");
}

// The replaced operations keep each kind with its point.
TEST(DoubleGeometryTest, ReplacedBufferOperationsKeepKinds) {
    struct Case {
        const char* name;
        std::function<void(const DoubleGeometryPtr&)> edit;
        TypedPoints expected;
    };
    const TypedPoints five = {{2, 0, 0}, {5, 1, 0}, {6, 2, 0}, {5, 3, 0}, {1, 4, 0}};
    const Case cases[] = {
        {"setCapacity below size", [](auto& g) { g->setCapacity(2); }, {{2, 0, 0}, {5, 1, 0}}},
        {"setCapacity above size", [](auto& g) { g->setCapacity(20); }, five},
        {"trim", [](auto& g) { g->trim(); }, five},
        {"remove (1, 2)", [](auto& g) { g->remove(1, 2); }, {{2, 0, 0}, {5, 3, 0}, {1, 4, 0}}},
        {"remove (0)", [](auto& g) { g->remove(0); }, {{5, 1, 0}, {6, 2, 0}, {5, 3, 0}, {1, 4, 0}}},
        {"remove (3, 9)", [](auto& g) { g->remove(3, 9); }, {{2, 0, 0}, {5, 1, 0}, {6, 2, 0}}},
        {"remove negative index", [](auto& g) { g->remove(-1, 2); }, five},
        {"set from a geometry range", [&](auto& g) { g->set(geometryOf(kMixed), 6, 4); },
         {{2, 10, 0}, {6, 11, 1}, {6, 12, 1}, {5, 13, 0}}},
        {"set from a geometry", [&](auto& g) { g->set(geometryOf({{3, 7, 7}})); }, {{3, 7, 7}}},
        {"set from itself", [](auto& g) { g->set(g, 2, 3); }, {{6, 2, 0}, {5, 3, 0}, {1, 4, 0}}},
        {"set from a plain buffer copies coordinates only", [](auto& g) { g->set(bufferOf({{8, 8}, {9, 9}})); },
         {{2, 8, 8}, {5, 9, 9}}},
        {"append a geometry copies kinds", [](auto& g) { g->append(geometryOf({{3, 7, 7}, {5, 8, 8}})); },
         {{2, 0, 0}, {5, 1, 0}, {6, 2, 0}, {5, 3, 0}, {1, 4, 0}, {3, 7, 7}, {5, 8, 8}}},
        {"append itself", [](auto& g) { g->append(g); },
         {{2, 0, 0}, {5, 1, 0}, {6, 2, 0}, {5, 3, 0}, {1, 4, 0}, {2, 0, 0}, {5, 1, 0}, {6, 2, 0}, {5, 3, 0},
          {1, 4, 0}}},
        {"areasToLines", [](auto& g) { g->set(geometryOf(kMixed)); g->areasToLines(); },
         {{2, 0, 0}, {5, 4, 0}, {5, 4, 4}, {2, 1, 1}, {5, 2, 1}, {5, 2, 2}, {2, 10, 0}, {6, 11, 1}, {6, 12, 1},
          {5, 13, 0}, {1, 20, 20}}},
        {"linesToAreas", [](auto& g) { g->linesToAreas(); }, {{3, 0, 0}, {5, 1, 0}, {6, 2, 0}, {5, 3, 0}, {1, 4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoubleGeometryPtr g = geometryOf(five);
        c.edit(g);
        EXPECT_EQ(typedOf(g), c.expected);
        EXPECT_EQ(g->kinds->length, g->x->length);
    }
    const DoubleGeometryPtr g = geometryOf(five);
    g->trim();
    EXPECT_EQ(g->kinds->length, 5);
    g->dispose();
    EXPECT_EQ(g->size, 0);
    EXPECT_TRUE(g->kinds.isNull());
    EXPECT_TRUE(g->x.isNull());
}

// The inherited append and closeRing grow the kinds but do not write them.
TEST(DoubleGeometryTest, InheritedAppendsLeaveKindsUnwritten) {
    const DoubleGeometryPtr g = geometryOf({{3, 0, 0}, {5, 1, 0}, {5, 1, 1}});
    g->append(bufferOf({{5, 5}}));
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{3, 5, 5, 0}));
    g->closeRing();
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{3, 5, 5, 0, 0}));
    EXPECT_EQ(g->x->data[4], 0);
    // Stale kinds of earlier content stay where the arrays are reused.
    g->clear();
    g->append(bufferOf({{1, 1}, {2, 2}}));
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{3, 5}));
    // set from a plain buffer copies coordinates only.
    const DoubleGeometryPtr s = geometryOf({{2, 0, 0}, {6, 1, 1}});
    s->set(bufferOf({{4, 4}, {5, 5}, {6, 6}}), 0, 3);
    EXPECT_EQ(kindsOf(s), (std::vector<std::int32_t>{2, 6, 0}));
}

TEST(DoubleGeometryTest, RangesOfTheSourceAreChecked) {
    using AIOOBE = tolv::base::java::lang::ArrayIndexOutOfBoundsExceptionPtr;
    const DoubleGeometryPtr g = geometryOf(kMixed);
    const DoubleGeometryPtr source = geometryOf({{2, 0, 0}, {5, 1, 1}});
    EXPECT_NE(velmo::test::failureOf<AIOOBE>([&] { g->set(source, 1, 2); }), "<no exception>");
    EXPECT_NE(velmo::test::failureOf<AIOOBE>([&] { g->set(source, -1, 1); }), "<no exception>");
    // A source whose size was raised beyond its arrays.
    source->size = 9;
    EXPECT_NE(velmo::test::failureOf<AIOOBE>([&] { g->append(source); }), "<no exception>");
    EXPECT_EQ(typedOf(g), kMixed);
}

TEST(DoubleGeometryTest, TextForm) {
    struct Case {
        TypedPoints points;
        const char* text;
    };
    const Case cases[] = {
        {{{1, 1, 2}}, "1 2 "},
        {{{1, 1, 2}, {1, 3, 4}}, "1 2 3 4 "},
        {{{2, 0, 0}, {5, 1, 1}, {1, 2, 2}}, "l 0 0 1 1 p 2 2 "},
        {{{2, 0, 0}, {6, 1, 1}, {5, 2, 0}}, "l 0 0 r 1 1 2 0 "},
        {{{2, 0, 0}, {6, 1, 1}, {6, 2, 1}, {5, 3, 0}}, "l 0 0 r 1 1 r 2 1 3 0 "},
        {{{3, 0, 0}, {5, 1, 0}, {4, 0.5, 0.5}, {5, 0.25, 0.5}}, "a 0 0 1 0 s 0.5 0.5 0.25 0.5 "},
        {{{5, 1, 1}, {5, 2, 2}}, "c 1 1 2 2 "},
        {{{0, 1, 1}, {1, 2, 2}}, "1 1 2 2 "},
        {{}, ""},
        {{{2, -1.5, 1e-7}}, "l -1.5 0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(text(geometryOf(c.points)), c.text);
}

TEST(DoubleGeometryTest, ParseAndRoundTrip) {
    struct Case {
        const char* text;
        TypedPoints points;
    };
    const Case cases[] = {
        {"l 0 0 r 1 1 2 0 ", {{2, 0, 0}, {6, 1, 1}, {5, 2, 0}}},
        {"l 1 2 3", {{2, 1, 2}}},
        {"1 2 3 4", {{1, 1, 2}, {1, 3, 4}}},
        {"  p   1   2 ", {{1, 1, 2}}},
        {"a 0 0 1 0 1 1 s 2 2 3 3", {{3, 0, 0}, {5, 1, 0}, {5, 1, 1}, {4, 2, 2}, {5, 3, 3}}},
        {"l 1 x 2 3", {{2, 1, 0}, {5, 2, 3}}},
        {"q 1 2 3", {{1, 0, 1}, {1, 2, 3}}},  // "q" is no letter: read as the number 0
        {"", {}},
        {"r", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typedOf(parsed(c.text)), c.points);
    }
    // parse replaces the content.
    const DoubleGeometryPtr g = geometryOf(kMixed);
    g->parse(String::fromUTF8("5 6"));
    EXPECT_EQ(typedOf(g), (TypedPoints{{1, 5, 6}}));

    const TypedPoints trips[] = {
        kMixed,
        {{2, 0.123456, -7}, {5, 1e6, 2.5}, {1, -3, 0.000001}},
        {{1, 1, 1}, {2, 2, 2}, {5, 3, 3}, {1, 4, 4}, {3, 5, 5}, {6, 6, 6}, {5, 7, 7}},
    };
    for (const TypedPoints& t : trips) {
        const DoubleGeometryPtr original = geometryOf(t);
        const DoubleGeometryPtr back(new DoubleGeometry());
        back->parse(original->toString());
        EXPECT_EQ(typedOf(back), t) << text(original);
    }
    // Only six decimals survive.
    const DoubleGeometryPtr fine = geometryOf({{2, 0.1234567, 0}});
    const DoubleGeometryPtr back(new DoubleGeometry());
    back->parse(fine->toString());
    EXPECT_EQ(back->x->data[0], 0.123457);
}

TEST(DoubleGeometryTest, TextIgnoresTheProcessLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const DoubleGeometryPtr g = parsed("l 1.5 2.5");
    EXPECT_EQ(typedOf(g), (TypedPoints{{2, 1.5, 2.5}}));
    EXPECT_EQ(text(g), "l 1.5 2.5 ");
    std::setlocale(LC_ALL, "C");
}
