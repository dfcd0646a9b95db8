#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/GeometryFixtures.h"
#include "toolkit/geo/Interval.h"

using com::kest::map::tarnel::geo::Interval;
using com::kest::map::tarnel::geo::IntervalPtr;
using velmo::test::geo::text;

namespace {

IntervalPtr interval(double min, double max) { return IntervalPtr(new Interval(min, max)); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();

}  // namespace

TEST(IntervalTest, DefaultIsEmpty) {
    const IntervalPtr empty(new Interval());
    EXPECT_EQ(empty->min, 1.0);
    EXPECT_EQ(empty->max, -1.0);
    EXPECT_FALSE(empty->isValid());
    for (const double v : {-1.0, 0.0, 1.0}) {
        EXPECT_FALSE(empty->contains(v)) << v;
        EXPECT_TRUE(empty->isOutside(v)) << v;
    }
    EXPECT_EQ(text(empty), "infinite");
}

TEST(IntervalTest, ContainsAndOutside) {
    struct Case {
        double min, max, v;
        bool contains, outside;
    };
    const Case cases[] = {
        {2, 5, 2, true, false},     {2, 5, 5, true, false},     {2, 5, 3.5, true, false},
        {2, 5, 1.999, false, true}, {2, 5, 5.001, false, true}, {2, 5, kNaN, false, false},
        // No ordering check: min > max is kept and contains nothing.
        {5, 2, 3, false, true},     {-kLargest, kLargest, 0, true, false},
        {kNaN, 5, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] " << c.v);
        EXPECT_EQ(interval(c.min, c.max)->contains(c.v), c.contains);
        EXPECT_EQ(interval(c.min, c.max)->isOutside(c.v), c.outside);
    }
    EXPECT_FALSE(interval(kNaN, 5)->isValid());
    EXPECT_TRUE(interval(3, 3)->isValid());
}

TEST(IntervalTest, Extend) {
    struct Case {
        double min, max, otherMin, otherMax;
        double resultMin, resultMax;
    };
    const Case cases[] = {
        {1, -1, 2, 5, 2, 5},        // an empty one takes the other
        {2, 5, 1, 3, 1, 5},         {2, 5, 3, 7, 2, 7},         {2, 5, 3, 4, 2, 5},
        {2, 5, 6, 1, 2, 5},         // an invalid other changes nothing
        {2, 5, kNaN, 9, 2, 5},      {kNaN, 5, 2, 3, 2, 3},      // a NaN bound is invalid
        {1, -1, 6, 1, 6, 1},        // both invalid: the other's bounds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] by [" << c.otherMin << ", "
                                        << c.otherMax << "]");
        const IntervalPtr i = interval(c.min, c.max);
        i->extend(interval(c.otherMin, c.otherMax));
        EXPECT_EQ(i->min, c.resultMin);
        EXPECT_EQ(i->max, c.resultMax);
    }
    // The minimum is replaced only by a strictly smaller one: -0 does not replace 0.
    const IntervalPtr zero = interval(0.0, 1.0);
    zero->extend(interval(-0.0, 1.0));
    EXPECT_FALSE(std::signbit(zero->min));
}

TEST(IntervalTest, TextsAndCopy) {
    EXPECT_EQ(text(interval(2, 5)), "[2, 5]");
    EXPECT_EQ(text(interval(-0.5, 1.25)), "[-0.5, 1.25]");
    EXPECT_EQ(text(interval(5, 2)), "infinite");
    EXPECT_EQ(text(interval(-kLargest, kLargest)), "[-inf, +inf]");
    EXPECT_EQ(text(interval(3, 3)), "[3, 3]");

    const IntervalPtr i = interval(2, 5);
    const IntervalPtr copy(i->clone());
    EXPECT_NE(copy.get(), i.get());
    EXPECT_EQ(text(copy), "[2, 5]");
    EXPECT_EQ(text(IntervalPtr(new Interval(*i))), "[2, 5]");
    // Equality is identity.
    EXPECT_FALSE(i->equals(copy));
    EXPECT_TRUE(i->equals(i));
}
