#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoubleRefGeometry.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointPtr;
using com::kest::map::tarnel::geo::DoubleRefGeometry;
using com::kest::map::tarnel::geo::DoubleRefGeometryPtr;
using com::kest::map::tarnel::geo::DoubleRefPointBuffer;
using com::kest::map::tarnel::geo::DoubleRefPointBufferPtr;
using velmo::test::failureOf;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

constexpr double kPi = 3.141592653589793;

DoublePointPtr point(double x, double y) { return new DoublePoint(x, y); }

std::vector<std::int32_t> kindsOf(const DoubleRefGeometryPtr& g) {
    std::vector<std::int32_t> kinds;
    for (std::int32_t i = 0; i < g->size; ++i) kinds.push_back(g->kinds->data[i]);
    return kinds;
}

DoubleRefGeometryPtr lineOf(std::int32_t n) {
    const DoubleRefGeometryPtr g(new DoubleRefGeometry());
    g->startLine(0, 0);
    for (std::int32_t i = 1; i < n; ++i) g->lineTo(i, i * 10);
    return g;
}

}  // namespace

TEST(DoubleRefGeometryTest, EmptyGrowthAndText) {
    const DoubleRefGeometryPtr g(new DoubleRefGeometry());
    EXPECT_EQ(text(g), "[]");
    EXPECT_EQ(text(DoubleRefPointBufferPtr(new DoubleRefPointBuffer())), "[]");
    EXPECT_EQ(g->size, 0);
    EXPECT_EQ(g->indexOf(point(0, 0)), -1);
    std::vector<std::int32_t> seen;
    for (std::int32_t i = 0; i < 10; ++i) {
        g->addSinglePoint(i, i);
        if (seen.empty() || seen.back() != g->points->length) seen.push_back(g->points->length);
        EXPECT_EQ(g->kinds->length, g->points->length);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 4, 6, 9, 13}));

    const DoubleRefGeometryPtr line(new DoubleRefGeometry());
    line->startLine(0, 0);
    line->lineTo(1.5, 2);
    EXPECT_EQ(text(line), "[2(0,0),5(1.5,2)]");
    line->addPoint(255, point(-1, 0.25));
    EXPECT_EQ(text(line), "[2(0,0),5(1.5,2),-1(-1,0.25)]");
    line->trimToSize();
    EXPECT_EQ(line->points->length, 3);
    EXPECT_EQ(line->kinds->length, 3);
    line->reset();
    EXPECT_EQ(line->size, 0);
    EXPECT_TRUE(line->points.isNull());
    EXPECT_TRUE(line->kinds.isNull());
}

TEST(DoubleRefGeometryTest, AppendsReturnTheirLastIndex) {
    const DoubleRefGeometryPtr g(new DoubleRefGeometry());
    EXPECT_EQ(g->startArea(0, 0), 0);
    EXPECT_EQ(g->lineTo(point(1, 0)), 1);
    EXPECT_EQ(g->quadTo(2, 1, 2, 2), 3);
    EXPECT_EQ(g->cubicTo(point(1, 3), point(0, 3), point(0, 2)), 6);
    EXPECT_EQ(g->startSubArea(point(0.5, 0.5)), 7);
    EXPECT_EQ(g->cubicTo(1, 1, 1, 1, 0.5, 1), 10);
    EXPECT_EQ(g->startLine(point(5, 5)), 11);
    EXPECT_EQ(g->addSinglePoint(point(9, 9)), 12);
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{3, 5, 6, 5, 6, 6, 5, 4, 6, 6, 5, 2, 1}));
    g->areasToLines();
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{2, 5, 6, 5, 6, 6, 5, 2, 6, 6, 5, 2, 1}));
    g->linesToAreas();
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{3, 5, 6, 5, 6, 6, 5, 3, 6, 6, 5, 3, 1}));
}

TEST(DoubleRefGeometryTest, SharedAgainstCopiedAdds) {
    const DoubleRefGeometryPtr source = lineOf(3);
    const DoubleRefGeometryPtr shared(new DoubleRefGeometry());
    shared->startLine(-1, -1);
    shared->add(source, false);
    const DoubleRefGeometryPtr copied(new DoubleRefGeometry());
    copied->add(source, true);
    (*source->points)[1]->x = 100;
    EXPECT_EQ(text(shared), "[2(-1,-1),2(0,0),5(100,10),5(2,20)]");
    EXPECT_EQ(text(copied), "[2(0,0),5(1,10),5(2,20)]");
    EXPECT_EQ(shared->indexOf((*source->points)[1]), 2);
    EXPECT_EQ(copied->indexOf((*source->points)[1]), -1);

    // A plain buffer as argument leaves the kinds as the array holds them.
    const DoubleRefPointBufferPtr plain(new DoubleRefPointBuffer());
    plain->add(source, false);
    const DoubleRefGeometryPtr g = lineOf(2);
    g->add(plain, false);
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{2, 5, 0, 0, 0}));
    // set: clear and add, the kinds from a geometry.
    g->set(source, true);
    EXPECT_EQ(text(g), "[2(0,0),5(100,10),5(2,20)]");
    g->set(plain, false);
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{2, 5, 5}));
    // The sharing constructor and the copy write into the same arrays.
    const DoubleRefGeometryPtr sharing(new DoubleRefGeometry(g));
    const DoubleRefGeometryPtr clone(g->clone());
    EXPECT_EQ(sharing->points.get(), g->points.get());
    EXPECT_EQ(clone->kinds.get(), g->kinds.get());
    EXPECT_EQ(clone->size, 3);
}

// Set to itself, a buffer or a geometry keeps its points (the same objects) and kinds.
TEST(DoubleRefGeometryTest, SetToItselfChangesNothing) {
    for (const bool copy : {true, false}) {
        const DoubleRefGeometryPtr g = lineOf(3);
        const DoublePoint* middle = (*g->points)[1].get();
        g->set(g, copy);
        EXPECT_EQ(text(g), "[2(0,0),5(1,10),5(2,20)]");
        EXPECT_EQ((*g->points)[1].get(), middle);
        const DoubleRefPointBufferPtr plain(new DoubleRefPointBuffer());
        plain->add(g, false);
        plain->set(plain, copy);
        EXPECT_EQ(plain->size, 3);
        EXPECT_EQ((*plain->points)[1].get(), middle);
    }
}

TEST(DoubleRefGeometryTest, InsertAndRemove) {
    const DoubleRefGeometryPtr g(new DoubleRefGeometry());
    g->addSinglePoint(1, 1);
    const DoublePointPtr p = point(7, 7);
    EXPECT_EQ(g->insertPoint(0, 2, p), 1);
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(g->insertPoint(2, 5, 3, 3), 2);
    EXPECT_EQ(g->insertPoint(1, 6, p), 3);
    EXPECT_EQ(text(g), "[2(7,7),6(7,7),1(1,1),5(3,3)]");
    // Every element that is p goes, repeats included; an equal but other point stays.
    g->lineTo(point(7, 7));
    g->remove(p);
    EXPECT_EQ(text(g), "[1(1,1),5(3,3),5(7,7)]");

    const DoubleRefGeometryPtr four = lineOf(4);
    four->remove(4, 1);
    EXPECT_EQ(four->size, 4);
    four->remove(-1, 2);
    EXPECT_EQ(four->size, 4);
    four->remove(1);
    EXPECT_EQ(text(four), "[2(0,0),5(2,20),5(3,30)]");
    four->remove(2, 5);
    EXPECT_EQ(text(four), "[2(0,0),5(2,20)]");
    // The slots beyond the size keep their references.
    EXPECT_FALSE((*four->points)[2].isNull());
    four->clear();
    EXPECT_FALSE((*four->points)[0].isNull());
}

TEST(DoubleRefGeometryTest, RefusesIndexesAndNullPoints) {
    using AIOOBE = lang::ArrayIndexOutOfBoundsExceptionPtr;
    using NPE = lang::NullPointerExceptionPtr;
    const std::string none = "<no exception>";
    const DoubleRefGeometryPtr g = lineOf(3);
    const std::string before = text(g);
    EXPECT_NE(failureOf<AIOOBE>([&] { g->insertPoint(-1, 5, point(0, 0)); }), none);
    EXPECT_NE(failureOf<AIOOBE>([&] { g->insertPoint(4, 5, point(0, 0)); }), none);
    EXPECT_NE(failureOf<AIOOBE>([&] { g->insertPoint(4, 5, 1.0, 1.0); }), none);
    EXPECT_NE(failureOf<NPE>([&] { g->addPoint(5, DoublePointPtr()); }), none);
    EXPECT_NE(failureOf<NPE>([&] { g->insertPoint(1, 5, DoublePointPtr()); }), none);
    EXPECT_NE(failureOf<NPE>([&] { g->lineTo(DoublePointPtr()); }), none);
    EXPECT_NE(failureOf<NPE>([&] { g->quadTo(point(1, 1), DoublePointPtr()); }), none);
    EXPECT_NE(failureOf<NPE>([&] { g->cubicTo(point(1, 1), DoublePointPtr(), point(2, 2)); }), none);
    EXPECT_EQ(text(g), before);
    EXPECT_EQ(g->insertPoint(3, 5, 9, 9), 3);
}

TEST(DoubleRefGeometryTest, ArcExamples) {
    // Centre (0, 1), one piece from 3 pi / 2 to 2 pi.
    const DoubleRefGeometryPtr g(new DoubleRefGeometry());
    g->startLine(0, 0);
    g->arcTo(1, 1, 0, true, true, 1, 1);
    ASSERT_EQ(g->size, 4);
    EXPECT_EQ(kindsOf(g), (std::vector<std::int32_t>{2, 6, 6, 5}));
    EXPECT_NEAR((*g->points)[1]->x, 0.5523, 5e-5);
    EXPECT_NEAR((*g->points)[1]->y, 0, 1e-15);
    EXPECT_NEAR((*g->points)[2]->x, 1, 1e-15);
    EXPECT_NEAR((*g->points)[2]->y, 0.4477, 5e-5);
    EXPECT_EQ(text((*g->points)[3]), "(1,1)");
    // To the current point: nothing.
    g->arcTo(1, 1, 0, true, true, 1, 1);
    EXPECT_EQ(g->size, 4);
    // A chord longer than the diameter: centre (2, 0), two pieces, the middle end on the radius.
    const DoubleRefGeometryPtr wide(new DoubleRefGeometry());
    wide->startLine(0, 0);
    wide->arcTo(1, 1, 0, true, false, 4, 0);
    ASSERT_EQ(wide->size, 7);
    const DoublePoint& middle = *(*wide->points)[3];
    EXPECT_NEAR(std::hypot(middle.x - 2, middle.y), 1, 1e-15);
    EXPECT_EQ(text((*wide->points)[6]), "(4,0)");
}

// The one arc expansion behind both geometries: with the centre on the same side the points
// agree. Sweeps stay away from the two piece limits, which differ in the last digits.
TEST(DoubleRefGeometryTest, ArcsAgreeWithTheTypedGeometry) {
    struct Case {
        double x0, y0, rx, ry, angle, x1, y1;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 1, 1}, {0, 0, 2, 1, kPi / 6, 3, 1}, {5, -2, 3, 0.5, -1.1, 4, 0}, {1, 1, 1, 1, 0, 2, 0},
        {0, 0, 1, 1, 0, 4, 0},
    };
    for (const Case& c : cases) {
        for (const bool sweep : {true, false}) {
            for (const bool shortArc : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " " << sweep << shortArc);
                const DoubleGeometryPtr typed(new DoubleGeometry());
                typed->startLine(c.x0, c.y0);
                typed->arcTo(c.rx, c.ry, c.angle, sweep, shortArc, c.x1, c.y1);
                const DoubleRefGeometryPtr ref(new DoubleRefGeometry());
                ref->startLine(c.x0, c.y0);
                ref->arcTo(c.rx, c.ry, c.angle, sweep, sweep == shortArc, c.x1, c.y1);
                ASSERT_EQ(ref->size, typed->size);
                for (std::int32_t i = 0; i < typed->size; ++i) {
                    EXPECT_EQ(ref->kinds->data[i], typed->kinds->data[i]);
                    EXPECT_NEAR((*ref->points)[i]->x, typed->x->data[i], 1e-12);
                    EXPECT_NEAR((*ref->points)[i]->y, typed->y->data[i], 1e-12);
                }
            }
        }
    }
}

// Radii that leave no arc to tell from the chord: the line to the end point.
TEST(DoubleRefGeometryTest, HugeRadiiDrawTheLine) {
    for (const double r : {1e150, 1e308}) {
        const DoubleRefGeometryPtr g(new DoubleRefGeometry());
        g->startLine(0, 0);
        g->arcTo(r, r, 0, true, true, 10, 10);
        ASSERT_EQ(g->size, 2) << r;
        EXPECT_EQ(g->kinds->data[1], 5);
        EXPECT_EQ(text((*g->points)[1]), "(10,10)");
    }
}

TEST(DoubleRefGeometryTest, DegenerateArcs) {
    const DoubleRefGeometryPtr empty(new DoubleRefGeometry());
    empty->arcTo(1, 1, 0, true, true, 1, 1);
    EXPECT_EQ(empty->size, 0);
    for (const auto& [rx, ry] : {std::pair{0.0, 1.0}, {1.0, lang::Double::NaN}, {lang::Double::POSITIVE_INFINITY, 1.0}}) {
        const DoubleRefGeometryPtr g = lineOf(1);
        g->arcTo(rx, ry, 0, true, true, 3, 4);
        EXPECT_EQ(text(g), "[2(0,0),5(3,4)]");
    }
    const DoubleRefGeometryPtr positive = lineOf(1);
    positive->arcTo(2, 3, 0.3, true, false, 1, 2);
    const DoubleRefGeometryPtr negative = lineOf(1);
    negative->arcTo(-2, -3, 0.3, true, false, 1, 2);
    EXPECT_GT(positive->size, 1);
    EXPECT_EQ(text(negative), text(positive));
}
