#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "support/RuntimeThreads.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/util/thread/AsyncBoolean.h"
#include "toolkit/util/thread/AsyncInteger.h"

namespace {

using com::kest::map::tarnel::util::thread::AsyncBoolean;
using com::kest::map::tarnel::util::thread::AsyncBooleanPtr;
using com::kest::map::tarnel::util::thread::AsyncInteger;
using com::kest::map::tarnel::util::thread::AsyncIntegerPtr;
namespace lang = tolv::base::java::lang;
using velmo::test::millisSince;

TEST(AsyncValueConcurrencyTest, UnlimitedWaitsEndWhenAnotherThreadSetsTheValue) {
    const AsyncBooleanPtr flag(new AsyncBoolean(false));
    const AsyncIntegerPtr count(new AsyncInteger(0));
    std::atomic<bool> flagSeen{false};
    std::atomic<bool> countSeen{false};
    std::atomic<bool> timedSeen{false};
    velmo::test::onRuntimeThreads(4, [&](int t) {
        if (t == 0) {
            EXPECT_TRUE(flag->waitFor(true, 0));
            flagSeen = true;
        } else if (t == 1) {
            count->waitFor(3);
            countSeen = true;
        } else if (t == 2) {
            EXPECT_TRUE(count->waitFor(3, 60000));
            timedSeen = true;
        } else {
            EXPECT_FALSE(velmo::test::waitFor([&] { return flagSeen || countSeen || timedSeen; },
                                              std::chrono::milliseconds(50)));
            flag->set(true);
            for (int i = 0; i < 3; ++i) count->increment();
        }
    });
    EXPECT_TRUE(flagSeen);
    EXPECT_TRUE(countSeen);
    EXPECT_TRUE(timedSeen);
}

// A thread waiting on the value's own monitor shows who is woken: setting the value it already
// has wakes nobody, increment and decrement always wake.
TEST(AsyncValueConcurrencyTest, WhoIsWoken) {
    const struct {
        const char* what;
        bool wakes;
    } cases[] = {{"set same", false}, {"set other", true}, {"increment", true}, {"decrement", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AsyncIntegerPtr value(new AsyncInteger(4));
        std::atomic<bool> waiting{false};
        std::int64_t waited = 0;
        velmo::test::onRuntimeThreads(2, [&](int t) {
            if (t == 0) {
                lang::MonitorGuard guard(value);
                waiting = true;
                const auto start = std::chrono::steady_clock::now();
                value->wait(c.wakes ? 20000 : 400);
                waited = millisSince(start);
                return;
            }
            ASSERT_TRUE(velmo::test::waitFor([&] { return waiting.load(); }));
            // Entering the monitor means the waiter is inside wait and has released it.
            const std::string what = c.what;
            if (what == "set same") value->set(4);
            if (what == "set other") value->set(5);
            if (what == "increment") value->increment();
            if (what == "decrement") value->decrement();
        });
        if (c.wakes) {
            EXPECT_LT(waited, 10000);
        } else {
            EXPECT_GE(waited, 390);
        }
    }
    // The same for the boolean.
    const AsyncBooleanPtr flag(new AsyncBoolean(true));
    std::atomic<bool> waiting{false};
    std::int64_t waited = 0;
    velmo::test::onRuntimeThreads(2, [&](int t) {
        if (t == 0) {
            lang::MonitorGuard guard(flag);
            waiting = true;
            const auto start = std::chrono::steady_clock::now();
            flag->wait(400);
            waited = millisSince(start);
            return;
        }
        ASSERT_TRUE(velmo::test::waitFor([&] { return waiting.load(); }));
        flag->set(true);
    });
    EXPECT_GE(waited, 390);
}

}  // namespace
