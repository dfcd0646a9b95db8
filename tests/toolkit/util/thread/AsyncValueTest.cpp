#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "support/Failures.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "toolkit/util/thread/AsyncBoolean.h"
#include "toolkit/util/thread/AsyncInteger.h"

namespace {

using com::kest::map::tarnel::util::thread::AsyncBoolean;
using com::kest::map::tarnel::util::thread::AsyncBooleanPtr;
using com::kest::map::tarnel::util::thread::AsyncInteger;
using com::kest::map::tarnel::util::thread::AsyncIntegerPtr;
namespace lang = tolv::base::java::lang;
using velmo::test::millisSince;

TEST(AsyncValueTest, StartValuesAndSet) {
    EXPECT_FALSE(AsyncBooleanPtr(new AsyncBoolean())->get());
    EXPECT_TRUE(AsyncBooleanPtr(new AsyncBoolean(true))->get());
    EXPECT_EQ(AsyncIntegerPtr(new AsyncInteger())->get(), 0);
    const AsyncIntegerPtr i(new AsyncInteger(-12));
    EXPECT_EQ(std::string(i->toString()->toUTF8()), "-12");
    i->set(7);
    EXPECT_EQ(i->get(), 7);
}

// Wrapping as a Java int does: computed on the unsigned word.
TEST(AsyncValueTest, IncrementAndDecrementWrapAtTheIntLimits) {
    const AsyncIntegerPtr i(new AsyncInteger(INT32_MAX));
    EXPECT_EQ(i->increment(), INT32_MIN);
    EXPECT_EQ(i->get(), INT32_MIN);
    EXPECT_EQ(i->decrement(), INT32_MAX);
    const AsyncIntegerPtr j(new AsyncInteger(-1));
    EXPECT_EQ(j->increment(), 0);
    EXPECT_EQ(j->decrement(), -1);
}

// A value that already matches returns at once, with any time-out.
TEST(AsyncValueTest, MatchingValueReturnsAtOnce) {
    const AsyncBooleanPtr b(new AsyncBoolean(false));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(b->waitFor(false, 100));
    EXPECT_TRUE(b->waitFor(false, 0));
    b->waitFor(false);
    const AsyncIntegerPtr i(new AsyncInteger(5));
    EXPECT_TRUE(i->waitFor(5, 100));
    EXPECT_TRUE(i->waitFor(5, -3));  // the value is tested before the time-out is used
    i->waitFor(5);
    EXPECT_LT(millisSince(start), 90);
}

TEST(AsyncValueTest, TimedWaitRunsOutWithFalse) {
    const AsyncBooleanPtr b(new AsyncBoolean(false));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(b->waitFor(true, 100));
    std::int64_t waited = millisSince(start);
    EXPECT_GE(waited, 100);
    EXPECT_LT(waited, 5000);

    const AsyncIntegerPtr i(new AsyncInteger(0));
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(i->waitFor(1, 60));
    waited = millisSince(start);
    EXPECT_GE(waited, 60);
    EXPECT_LT(waited, 5000);
}

TEST(AsyncValueTest, NegativeTimeOutIsTheMonitorsArgumentError) {
    const AsyncBooleanPtr b(new AsyncBoolean(false));
    EXPECT_EQ(velmo::test::failureOf<lang::IllegalArgumentExceptionPtr>([&] { b->waitFor(true, -5); }),
              "Illegal timeout value: -5");
    const AsyncIntegerPtr i(new AsyncInteger(0));
    EXPECT_EQ(velmo::test::failureOf<lang::IllegalArgumentExceptionPtr>([&] { i->waitFor(1, INT64_MIN); }),
              "Illegal timeout value: -9223372036854775808");
}

}  // namespace
