#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/GeometryFixtures.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/DoublePointBuffer.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using velmo::test::failureOf;
using velmo::test::geo::bufferOf;
using velmo::test::geo::Points;
using velmo::test::geo::pointsOf;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

std::int32_t capacityOf(const DoublePointBufferPtr& b) { return b->x.isNull() ? 0 : b->x->length; }

const Points kFive = {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}};

}  // namespace

// Capacities step 2, 3, 4, 6, 9, 13, 19, 28 (c + c / 2), and both arrays follow.
TEST(DoublePointBufferTest, GrowsByHalfFromTwo) {
    const DoublePointBufferPtr b(new DoublePointBuffer());
    std::vector<std::int32_t> seen;
    for (std::int32_t i = 0; i < 28; ++i) {
        EXPECT_EQ(b->addPoint(i, -i), i);
        if (seen.empty() || seen.back() != capacityOf(b)) seen.push_back(capacityOf(b));
        EXPECT_EQ(b->y->length, b->x->length);
        if (i == 4) {
            EXPECT_EQ(capacityOf(b), 6);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 4, 6, 9, 13, 19, 28}));
    EXPECT_EQ(b->getSize(), 28);
    EXPECT_EQ(b->x->data[27], 27);
    EXPECT_EQ(b->y->data[27], -27);

    // ensureCapacity starts from the present capacity; setSize keeps what the arrays hold.
    const DoublePointBufferPtr c(new DoublePointBuffer(5));
    EXPECT_EQ(capacityOf(c), 5);
    EXPECT_EQ(pointsOf(c), (Points{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    c->ensureCapacity(6);
    EXPECT_EQ(capacityOf(c), 7);
    c->ensureCapacity(3);
    EXPECT_EQ(capacityOf(c), 7);
    c->x->data[6] = 9;
    c->setSize(7);
    EXPECT_EQ(c->x->data[6], 9);
    c->setSize(8);
    EXPECT_EQ(capacityOf(c), 10);
    EXPECT_EQ(c->size, 8);
}

// The operations on five points (0, 0) .. (4, 40), one case each.
TEST(DoublePointBufferTest, EditsOfFivePoints) {
    struct Case {
        const char* name;
        std::function<void(const DoublePointBufferPtr&)> edit;
        Points expected;
    };
    const Case cases[] = {
        {"setCapacity below size truncates", [](auto& b) { b->setCapacity(1); }, {{0, 0}}},
        {"setCapacity above size keeps", [](auto& b) { b->setCapacity(9); }, kFive},
        {"remove (2, 10) truncates at 2", [](auto& b) { b->remove(2, 10); }, {{0, 0}, {1, 10}}},
        {"remove (2, 3) reaches the end", [](auto& b) { b->remove(2, 3); }, {{0, 0}, {1, 10}}},
        {"remove (7, 1) beyond size", [](auto& b) { b->remove(7, 1); }, kFive},
        {"remove (5, 1) at size", [](auto& b) { b->remove(5, 1); }, kFive},
        {"remove (1, 2) moves down", [](auto& b) { b->remove(1, 2); }, {{0, 0}, {3, 30}, {4, 40}}},
        {"remove (0)", [](auto& b) { b->remove(0); }, {{1, 10}, {2, 20}, {3, 30}, {4, 40}}},
        {"remove count 0", [](auto& b) { b->remove(1, 0); }, kFive},
        {"remove negative count", [](auto& b) { b->remove(1, -1); }, kFive},
        {"remove negative index", [](auto& b) { b->remove(-1, 3); }, kFive},
        {"remove huge count", [](auto& b) { b->remove(3, std::numeric_limits<std::int32_t>::max()); },
         {{0, 0}, {1, 10}, {2, 20}}},
        {"closeRing appends the first point", [](auto& b) { b->closeRing(); },
         {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {0, 0}}},
        {"clear", [](auto& b) { b->clear(); }, {}},
        {"set from itself at 3", [](auto& b) { b->set(b, 3, 2); }, {{3, 30}, {4, 40}}},
        {"append itself", [](auto& b) { b->append(b); },
         {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}}},
        {"append an empty buffer", [](auto& b) { b->append(DoublePointBufferPtr(new DoublePointBuffer())); }, kFive},
        {"append two", [](auto& b) { b->append(bufferOf({{7, 8}, {9, 10}})); },
         {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {7, 8}, {9, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoublePointBufferPtr b = bufferOf(kFive);
        c.edit(b);
        EXPECT_EQ(pointsOf(b), c.expected);
    }
    // Spare room keeps what it held.
    const DoublePointBufferPtr b = bufferOf(kFive);
    b->remove(3, 9);
    EXPECT_EQ(b->x->data[4], 4);
    b->clear();
    EXPECT_EQ(capacityOf(b), 6);
}

TEST(DoublePointBufferTest, CloseRingComparesExactly) {
    struct Case {
        Points points;
        std::int32_t sizeAfter;
    };
    const Case cases[] = {
        {{}, 0},
        {{{1, 1}}, 1},
        {{{1, 1}, {1, 1}}, 2},
        {{{0, 0}, {1, 0}, {0, 0}}, 3},
        {{{0, 0}, {1, 0}, {0, 1e-300}}, 4},
        {{{0, 0}, {1, 0}, {1e-300, 0}}, 4},
        {{{0, 0}, {1, 0}}, 3},
    };
    for (const Case& c : cases) {
        const DoublePointBufferPtr b = bufferOf(c.points);
        b->closeRing();
        SCOPED_TRACE(text(b));
        EXPECT_EQ(b->size, c.sizeAfter);
        if (c.sizeAfter > static_cast<std::int32_t>(c.points.size())) {
            EXPECT_EQ(b->x->data[b->size - 1], c.points[0].first);
            EXPECT_EQ(b->y->data[b->size - 1], c.points[0].second);
        }
    }
}

TEST(DoublePointBufferTest, SetTrimAndDispose) {
    const DoublePointBufferPtr b = bufferOf({{9, 9}});
    b->set(bufferOf(kFive), 1, 3);
    EXPECT_EQ(pointsOf(b), (Points{{1, 10}, {2, 20}, {3, 30}}));
    b->set(bufferOf({{5, 6}}));
    EXPECT_EQ(pointsOf(b), (Points{{5, 6}}));
    b->set(bufferOf(kFive), 2, 0);
    EXPECT_EQ(b->size, 0);
    b->set(DoublePointBufferPtr(new DoublePointBuffer()), 0, 0);
    EXPECT_EQ(b->size, 0);

    const DoublePointBufferPtr t = bufferOf(kFive);
    t->trim();
    EXPECT_EQ(capacityOf(t), 5);
    EXPECT_EQ(pointsOf(t), kFive);
    t->dispose();
    EXPECT_EQ(t->size, 0);
    EXPECT_TRUE(t->x.isNull());
    EXPECT_TRUE(t->y.isNull());
    EXPECT_EQ(t->addPoint(1, 2), 0);
    EXPECT_EQ(capacityOf(t), 2);
}

TEST(DoublePointBufferTest, BoundingBoxOfThePoints) {
    struct Case {
        const char* name;
        Points points;
        BoundingBox start, expected;
    };
    const Case cases[] = {
        {"no points leave the box", {}, BoundingBox(1, 2, 3, 4), BoundingBox(1, 2, 3, 4)},
        {"no points leave the empty box", {}, BoundingBox(), BoundingBox()},
        {"one point into the empty box", {{3, -2}}, BoundingBox(), BoundingBox(3, -2, 0, 0)},
        {"points into the empty box", {{3, -2}, {-1, 5}, {0, 0}}, BoundingBox(), BoundingBox(-1, -2, 4, 7)},
        {"merged with a box", {{3, -2}}, BoundingBox(0, 0, 1, 1), BoundingBox(0, -2, 3, 3)},
        {"inside a box", {{0.5, 0.5}}, BoundingBox(0, 0, 1, 1), BoundingBox(0, 0, 1, 1)},
        {"width 0 height -1 counts", {{2, 2}}, BoundingBox(0, 0, 0, -1), BoundingBox(0, -1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundingBoxPtr box(new BoundingBox(c.start));
        bufferOf(c.points)->extendBoundingBox(box);
        EXPECT_TRUE(box->equals(BoundingBoxPtr(new BoundingBox(c.expected)))) << text(box);
    }
    // Only the points below size count.
    const DoublePointBufferPtr b = bufferOf(kFive);
    b->size = 2;
    const BoundingBoxPtr box(new BoundingBox());
    b->extendBoundingBox(box);
    EXPECT_TRUE(box->equals(BoundingBoxPtr(new BoundingBox(0, 0, 1, 10))));
}

TEST(DoublePointBufferTest, CopySharesArraysUntilOneRegrows) {
    const DoublePointBufferPtr b = bufferOf({{1, 2}, {3, 4}});
    const DoublePointBufferPtr copy(b->clone());
    ASSERT_NE(copy.get(), b.get());
    EXPECT_EQ(copy->size, 2);
    EXPECT_EQ(copy->x.get(), b->x.get());
    b->x->data[0] = 100;
    copy->y->data[1] = -100;
    EXPECT_EQ(copy->x->data[0], 100);
    EXPECT_EQ(b->y->data[1], -100);
    // Both sizes are their own; the third point regrows b's arrays.
    b->addPoint(5, 6);
    EXPECT_EQ(copy->size, 2);
    b->x->data[0] = 7;
    EXPECT_EQ(copy->x->data[0], 100);
    EXPECT_EQ(pointsOf(copy), (Points{{100, 2}, {3, -100}}));
}

TEST(DoublePointBufferTest, Text) {
    EXPECT_EQ(text(bufferOf({{1, 2}, {3.5, -4}})), "[(1,2),(3.5,-4)]");
    EXPECT_EQ(text(DoublePointBufferPtr(new DoublePointBuffer())), "[]");
    EXPECT_EQ(text(bufferOf({{lang::Double::NEGATIVE_INFINITY, 0.1234567}})), "[(-inf,0.123457)]");
    const DoublePointBufferPtr b = bufferOf(kFive);
    b->clear();
    EXPECT_EQ(text(b), "[]");
}

// Values outside the contract are refused before anything changes.
TEST(DoublePointBufferTest, RefusesArgumentsOutsideTheContract) {
    using IAE = lang::IllegalArgumentExceptionPtr;
    using AIOOBE = lang::ArrayIndexOutOfBoundsExceptionPtr;
    const std::string none = "<no exception>";
    EXPECT_NE(failureOf<IAE>([] { DoublePointBufferPtr b(new DoublePointBuffer(-1)); }), none);
    struct Case {
        const char* name;
        std::function<std::string(const DoublePointBufferPtr&)> call;
    };
    const DoublePointBufferPtr source = bufferOf({{1, 1}, {2, 2}, {3, 3}});
    const Case cases[] = {
        {"setSize (-1)", [](auto& b) { return failureOf<IAE>([&] { b->setSize(-1); }); }},
        {"setCapacity (-1)", [](auto& b) { return failureOf<IAE>([&] { b->setCapacity(-1); }); }},
        {"ensureCapacity (-1)", [](auto& b) { return failureOf<IAE>([&] { b->ensureCapacity(-1); }); }},
        {"set count -1", [&](auto& b) { return failureOf<IAE>([&] { b->set(source, 0, -1); }); }},
        {"set from -1", [&](auto& b) { return failureOf<AIOOBE>([&] { b->set(source, -1, 2); }); }},
        {"set from -1, count 0", [&](auto& b) { return failureOf<AIOOBE>([&] { b->set(source, -1, 0); }); }},
        {"set beyond the arrays", [&](auto& b) { return failureOf<AIOOBE>([&] { b->set(source, 2, 3); }); }},
        {"set from a buffer without arrays",
         [](auto& b) { return failureOf<AIOOBE>([&] { b->set(DoublePointBufferPtr(new DoublePointBuffer()), 0, 1); }); }},
        {"set with an int overflow",
         [&](auto& b) {
             return failureOf<AIOOBE>([&] { b->set(source, 2, std::numeric_limits<std::int32_t>::max()); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoublePointBufferPtr b = bufferOf(kFive);
        EXPECT_NE(c.call(b), none);
        EXPECT_EQ(capacityOf(b), 6);
        EXPECT_EQ(pointsOf(b), kFive);
    }
    // Growth past 2^31 - 1 points is refused before any allocation.
    const DoublePointBufferPtr b = bufferOf(kFive);
    EXPECT_NE(failureOf<lang::OutOfMemoryErrorPtr>([&] { b->ensureCapacity(std::numeric_limits<std::int32_t>::max()); }),
              none);
    EXPECT_EQ(capacityOf(b), 6);
    EXPECT_EQ(pointsOf(b), kFive);
}
