#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/CapturingLogWriter.h"
#include "support/SystemThreadName.h"
#include "support/TestRunnable.h"
#include "support/ThrowOnRequest.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/TimerThread.h"

namespace {

using com::kest::map::tarnel::util::TimerThread;
using com::kest::map::tarnel::util::TimerThreadPtr;
namespace lang = tolv::base::java::lang;
using Clock = std::chrono::steady_clock;

// When each marked runnable ran, in milliseconds after the test's start, in the order they ran.
// Due times count whole milliseconds, so a runnable may run up to 1 ms short of its delay as
// measured here.
struct Runs {
    Clock::time_point start = Clock::now();
    std::mutex mutex;
    std::vector<std::pair<std::string, std::int64_t>> runs;

    lang::RunnablePtr marker(const std::string& name) {
        return velmo::test::TestRunnable::make([this, name] {
            const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            std::lock_guard<std::mutex> locked(mutex);
            runs.emplace_back(name, at);
        });
    }
    std::vector<std::string> names() {
        std::lock_guard<std::mutex> locked(mutex);
        std::vector<std::string> out;
        for (const auto& r : runs) out.push_back(r.first);
        return out;
    }
    std::int64_t at(const std::string& name) {
        std::lock_guard<std::mutex> locked(mutex);
        for (const auto& r : runs) {
            if (r.first == name) return r.second;
        }
        return -1;
    }
    bool waitForCount(std::size_t n) {
        return velmo::test::waitFor([&] { return names().size() >= n; });
    }
};

using Names = std::vector<std::string>;

TEST(TimerThreadTest, LaterScheduledShorterDelayRunsFirst) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    timer->schedule(300, runs.marker("long"));
    timer->schedule(50, runs.marker("short"));
    ASSERT_TRUE(runs.waitForCount(2));
    EXPECT_EQ(runs.names(), (Names{"short", "long"}));
    EXPECT_GE(runs.at("short"), 50 - 1);
    EXPECT_LT(runs.at("short"), 3000);
    EXPECT_GE(runs.at("long"), 300 - 1);
    EXPECT_LT(runs.at("long"), 5000);
    TimerThread::shutdown();
}

TEST(TimerThreadTest, EqualDelaysRunInSchedulingOrderAndNonPositiveOnesAtOnce) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    for (const char* name : {"a", "b", "c", "d"}) timer->schedule(80, runs.marker(name));
    ASSERT_TRUE(runs.waitForCount(4));
    EXPECT_EQ(runs.names(), (Names{"a", "b", "c", "d"}));

    Runs now;
    timer->schedule(0, now.marker("zero"));
    timer->schedule(-5000, now.marker("negative"));
    ASSERT_TRUE(now.waitForCount(2));
    EXPECT_LT(now.at("zero"), 3000);
    EXPECT_LT(now.at("negative"), 3000);
    TimerThread::shutdown();
}

TEST(TimerThreadTest, CancelRemovesTheEarliestEntryOfThatRunnableOnly) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    const lang::RunnablePtr twice = runs.marker("twice");
    timer->schedule(150, twice);
    timer->schedule(400, twice);
    timer->cancel(twice);
    timer->cancel(runs.marker("never scheduled"));
    timer->schedule(700, runs.marker("end"));
    ASSERT_TRUE(runs.waitForCount(2));
    EXPECT_EQ(runs.names(), (Names{"twice", "end"}));
    // The one left is the later entry.
    EXPECT_GE(runs.at("twice"), 400 - 1);
    TimerThread::shutdown();
}

TEST(TimerThreadTest, StopEndsTheThreadAndLaterEntriesNeverRun) {
    const TimerThreadPtr timer(new TimerThread());
    Runs runs;
    const lang::RunnablePtr pending = runs.marker("pending");
    timer->schedule(200, pending);
    timer->stop();
    EXPECT_TRUE(timer->stopped);
    timer->join();
    EXPECT_FALSE(timer->isAlive());
    timer->cancel(pending);                          // nothing once stopped
    timer->schedule(0, runs.marker("after stop"));  // kept, never run
    EXPECT_FALSE(velmo::test::waitFor([&] { return !runs.names().empty(); }, std::chrono::milliseconds(400)));
}

TEST(TimerThreadTest, SharedInstanceUntilShutdownThenNullForGood) {
    const TimerThreadPtr first = TimerThread::getInstance();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(TimerThread::getInstance(), first);
    EXPECT_TRUE(first->getName()->equals("TimerThread"));
    TimerThread::shutdown();
    EXPECT_TRUE(first->stopped);
    first->join();
    EXPECT_TRUE(TimerThread::getInstance().isNull());
    TimerThread::shutdown();
    EXPECT_TRUE(TimerThread::getInstance().isNull());
}

TEST(TimerThreadTest, ShutdownBeforeAnyInstanceDoesNothing) {
    TimerThread::shutdown();
    const TimerThreadPtr timer = TimerThread::getInstance();
    ASSERT_FALSE(timer.isNull());
    Runs runs;
    timer->schedule(0, runs.marker("runs"));
    EXPECT_TRUE(runs.waitForCount(1));
    TimerThread::shutdown();
}

// Once the first runnable has run the loop is back in its idle wait of 60 s; a new entry wakes it.
TEST(TimerThreadTest, EntryScheduledDuringTheIdleWaitRunsWhenDue) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    timer->schedule(0, runs.marker("first"));
    ASSERT_TRUE(runs.waitForCount(1));
    const auto scheduled = Clock::now();
    timer->schedule(100, runs.marker("second"));
    ASSERT_TRUE(runs.waitForCount(2));
    const auto after = Clock::now() - scheduled;
    EXPECT_GE(after, std::chrono::milliseconds(100 - 1));
    EXPECT_LT(after, std::chrono::seconds(10));
    TimerThread::shutdown();
}

TEST(TimerThreadTest, ThrowingRunnablesAreLoggedAndLaterOnesRun) {
    const auto log = velmo::test::CapturingLogWriter::install();
    const TimerThreadPtr timer = TimerThread::getInstance();
    using velmo::test::Throw;
    for (const Throw what : {Throw::Exception, Throw::NotImplemented, Throw::StdRuntimeError}) {
        timer->schedule(0, velmo::test::TestRunnable::make([what] { velmo::test::throwAsRequested(what, "boom"); }));
    }
    Runs runs;
    timer->schedule(0, runs.marker("later"));
    ASSERT_TRUE(runs.waitForCount(1));
    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "timer runnable failed");
    EXPECT_EQ(entries[0].throwable->getMessage()->toUTF8(), std::string("boom"));
    EXPECT_EQ(entries[1].message, "timer runnable failed: NOT IMPLEMENTED");
    EXPECT_EQ(entries[2].message, "timer runnable failed: boom");
    EXPECT_TRUE(entries[2].throwable.isNull());
    TimerThread::shutdown();
}

TEST(TimerThreadTest, ExtremeDelaysSaturate) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    timer->schedule(INT64_MAX, runs.marker("never"));
    timer->schedule(INT64_MIN, runs.marker("at once"));
    timer->schedule(200, runs.marker("marker"));
    ASSERT_TRUE(runs.waitForCount(2));
    EXPECT_EQ(runs.names(), (Names{"at once", "marker"}));
    EXPECT_LT(runs.at("at once"), 3000);
    TimerThread::shutdown();
}

// One runnable per pass, on the timer thread: a long one delays the next.
TEST(TimerThreadTest, RunnablesRunOneAtATimeOnTheTimerThread) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    std::string runtimeName;
    std::string systemName;
    timer->schedule(0, velmo::test::TestRunnable::make([&] {
        runtimeName = lang::Thread::currentThread()->getName()->toUTF8();
        systemName = velmo::test::systemThreadName();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }));
    timer->schedule(0, runs.marker("next"));
    ASSERT_TRUE(runs.waitForCount(1));
    EXPECT_GE(runs.at("next"), 300);
    EXPECT_EQ(runtimeName, "TimerThread");
    EXPECT_EQ(systemName, "TimerThread");
    TimerThread::shutdown();
}

// A runnable may schedule and cancel on its own timer: it runs outside the monitor.
TEST(TimerThreadTest, RunnablesMayScheduleOnTheirTimer) {
    const TimerThreadPtr timer = TimerThread::getInstance();
    Runs runs;
    const lang::RunnablePtr second = runs.marker("second");
    timer->schedule(0, velmo::test::TestRunnable::make([&] {
        timer->schedule(1000, second);
        timer->cancel(second);
        timer->schedule(20, second);
    }));
    ASSERT_TRUE(runs.waitForCount(1));
    EXPECT_LT(runs.at("second"), 900);
    TimerThread::shutdown();
}

// The class factory makes a new timer, already running.
TEST(TimerThreadTest, FactoryMakesAStartedTimer) {
    const lang::ClassPtr k = lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.util.TimerThread"));
    EXPECT_TRUE(k->getSuperclass()->getName()->equals("tolv.base.java.lang.Thread"));
    const TimerThreadPtr made(k->newInstance());
    ASSERT_FALSE(made.isNull());
    EXPECT_NE(made, TimerThread::getInstance());
    Runs runs;
    made->schedule(0, runs.marker("made"));
    EXPECT_TRUE(runs.waitForCount(1));
    made->stop();
    made->join();
    TimerThread::shutdown();
}

}  // namespace
