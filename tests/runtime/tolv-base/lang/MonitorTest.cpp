#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/WaitFor.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IllegalMonitorStateException.h"
#include "tolv/base/java/lang/Monitor.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace {

using namespace tolv::base::java::lang;
using velmo::test::waitFor;
using Clock = std::chrono::steady_clock;

constexpr auto kStillBlocked = std::chrono::milliseconds(50);

ObjectPtr newObject() { return ObjectPtr(new Object()); }

// A thread that enters the object's monitor once and tells when it has got in.
class Enterer {
public:
    explicit Enterer(const ObjectPtr& object)
        : thread_([this, object] {
              trying_ = true;
              MonitorGuard guard(object);
              entered_ = true;
          }) {}
    ~Enterer() { thread_.join(); }

    bool trying() const { return trying_; }
    bool entered() const { return entered_; }

private:
    std::atomic<bool> trying_{false};
    std::atomic<bool> entered_{false};
    std::thread thread_;
};

// Leaves the three levels one by one: the other thread stays out through two exits and gets in
// after the third.
void expectDepthThree(std::optional<MonitorGuard> (&levels)[3], const ObjectPtr& object) {
    Enterer other(object);
    ASSERT_TRUE(waitFor([&] { return other.trying(); }));
    std::this_thread::sleep_for(kStillBlocked);
    EXPECT_FALSE(other.entered());
    levels[2].reset();
    std::this_thread::sleep_for(kStillBlocked);
    EXPECT_FALSE(other.entered());
    levels[1].reset();
    std::this_thread::sleep_for(kStillBlocked);
    EXPECT_FALSE(other.entered());
    levels[0].reset();
    EXPECT_TRUE(waitFor([&] { return other.entered(); }));
}

TEST(Monitor, ReentryNeedsAsManyExits) {
    const ObjectPtr object = newObject();
    std::optional<MonitorGuard> levels[3];
    for (auto& level : levels) level.emplace(object);
    expectDepthThree(levels, object);
}

TEST(Monitor, WaitAtDepthThreeFreesTheMonitorAndRestoresTheDepth) {
    const ObjectPtr object = newObject();
    std::optional<MonitorGuard> levels[3];
    for (auto& level : levels) level.emplace(object);
    std::atomic<bool> notified{false};
    std::thread notifier([&] {
        MonitorGuard guard(object);
        notified = true;
        object->notify();
    });
    // Returns may be spurious: wait until the other thread has been inside.
    while (!notified) object->wait();
    notifier.join();
    expectDepthThree(levels, object);
}

TEST(Monitor, ExceptionLeavesTheMonitorFree) {
    const ObjectPtr object = newObject();
    try {
        MonitorGuard guard(object);
        throw IllegalArgumentExceptionPtr(new IllegalArgumentException());
    } catch (const IllegalArgumentExceptionPtr&) {
    }
    Enterer other(object);
    EXPECT_TRUE(waitFor([&] { return other.entered(); }));
}

TEST(Monitor, GuardOnNullDoesNothing) {
    {
        MonitorGuard guard(ObjectPtr{});
        MonitorGuard raw(static_cast<Object*>(nullptr));
        // Nothing is held: another thread gets the monitor lock at once.
        bool free = false;
        std::thread([&] {
            free = monitorLock().try_lock();
            if (free) monitorLock().unlock();
        }).join();
        EXPECT_TRUE(free);
    }
}

std::string messageOf(const IllegalMonitorStateExceptionPtr& e) { return e->getMessage()->toUTF8(); }

const char* const kNotifyText = "Illegal use of notify method: object monitor not owned by the calling thread.";
const char* const kNoMonitorText =
    "Illegal use of wait method: object monitor not owned by the calling thread (no monitor)";
const char* const kOtherThreadText =
    "Illegal use of wait method: object monitor not owned by the calling thread. (different thread)";

template <class Operation>
std::string monitorFailure(Operation operation) {
    try {
        operation();
    } catch (const IllegalMonitorStateExceptionPtr& e) {
        return messageOf(e);
    }
    return "(nothing thrown)";
}

TEST(Monitor, MessagesWithoutOwnership) {
    const ObjectPtr never = newObject();
    const ObjectPtr left = newObject();
    { MonitorGuard guard(left); }
    const ObjectPtr owned = newObject();
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread owner([&] {
        MonitorGuard guard(owned);
        holding = true;
        while (!release) std::this_thread::yield();
    });
    ASSERT_TRUE(waitFor([&] { return holding.load(); }));

    struct Case {
        const char* what;
        std::string actual;
        const char* expected;
    } cases[] = {
        {"notify, never synchronised", monitorFailure([&] { never->notify(); }), kNotifyText},
        {"notifyAll, never synchronised", monitorFailure([&] { never->notifyAll(); }), kNotifyText},
        {"wait, never synchronised", monitorFailure([&] { never->wait(); }), kNoMonitorText},
        {"wait, owned by another thread", monitorFailure([&] { owned->wait(5); }), kOtherThreadText},
        {"notify, owned by another thread", monitorFailure([&] { owned->notify(); }), kNotifyText},
        {"notifyAll, owned by another thread", monitorFailure([&] { owned->notifyAll(); }), kNotifyText},
        {"wait, entered and left", monitorFailure([&] { left->wait(); }), kOtherThreadText},
    };
    release = true;
    owner.join();
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(Monitor, NegativeTimeoutIsRejectedBeforeTheMonitor) {
    const ObjectPtr object = newObject();
    try {
        object->wait(-1);
        FAIL() << "nothing thrown";
    } catch (const IllegalArgumentExceptionPtr& e) {
        EXPECT_STREQ(e->getMessage()->toUTF8(), "Illegal timeout value: -1");
    }
}

// Three threads waiting on one object, each counted when its wait returns.
class Waiters {
public:
    explicit Waiters(const ObjectPtr& object) : object_(object) {
        for (auto& t : threads_) {
            t = std::thread([this] {
                MonitorGuard guard(object_);
                ++waiting_;
                object_->wait();
                ++woken_;
            });
        }
    }
    ~Waiters() {
        {
            MonitorGuard guard(object_);
            object_->notifyAll();
        }
        for (auto& t : threads_) t.join();
    }
    // All three are inside wait once the monitor is free and all have counted themselves.
    bool allWaiting() {
        MonitorGuard guard(object_);
        return waiting_ == 3;
    }
    int woken() const { return woken_; }

private:
    ObjectPtr object_;
    int waiting_ = 0;
    std::atomic<int> woken_{0};
    std::thread threads_[3];
};

TEST(Monitor, NotifyWakesOneNotifyAllWakesAll) {
    const ObjectPtr object = newObject();
    Waiters waiters(object);
    ASSERT_TRUE(waitFor([&] { return waiters.allWaiting(); }));
    {
        MonitorGuard guard(object);
        object->notify();
    }
    EXPECT_TRUE(waitFor([&] { return waiters.woken() == 1; }));
    std::this_thread::sleep_for(kStillBlocked);
    EXPECT_EQ(waiters.woken(), 1);
    {
        MonitorGuard guard(object);
        object->notifyAll();
    }
    EXPECT_TRUE(waitFor([&] { return waiters.woken() == 3; }));
}

TEST(Monitor, NotifyWithoutWaiterDoesNotShortenALaterWait) {
    const ObjectPtr object = newObject();
    MonitorGuard guard(object);
    object->notify();
    object->notifyAll();
    const auto start = Clock::now();
    object->wait(100);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(99));
}

TEST(Monitor, ShortTimedWaitReturnsPromptly) {
    const ObjectPtr object = newObject();
    MonitorGuard guard(object);
    const auto start = Clock::now();
    object->wait(1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

class UnlimitedWait : public testing::TestWithParam<std::int64_t> {};

// 0 waits without limit; so do timeouts whose deadline the steady clock cannot hold.
TEST_P(UnlimitedWait, WaitsUntilNotified) {
    const ObjectPtr object = newObject();
    std::atomic<bool> started{false};
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        MonitorGuard guard(object);
        started = true;
        object->wait(GetParam());
        returned = true;
    });
    ASSERT_TRUE(waitFor([&] { return started.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(returned);
    {
        MonitorGuard guard(object);
        object->notify();
    }
    EXPECT_TRUE(waitFor([&] { return returned.load(); }));
    waiter.join();
}

INSTANTIATE_TEST_SUITE_P(Monitor, UnlimitedWait,
                         testing::Values(std::int64_t{0}, INT64_MAX, std::int64_t{1} << 62));

TEST(Monitor, NestedEntriesFromFourThreadsCountExactly) {
    const ObjectPtr object = newObject();
    constexpr int kThreads = 4;
    constexpr int kRounds = 100000;
    std::int64_t total = 0;
    std::thread threads[kThreads];
    for (auto& t : threads) {
        t = std::thread([&] {
            for (int i = 0; i < kRounds; ++i) {
                MonitorGuard outer(object);
                MonitorGuard inner(object);
                ++total;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(total, std::int64_t{kThreads} * kRounds);
}

// Eight threads start at once on a shared monitor never entered before (so they race to make its
// record) and on one monitor each, nested own-then-shared and re-entered: every plain count is
// exact.
TEST(Monitor, EightThreadsOnOneMonitorAndOnOneEach) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    const ObjectPtr shared = newObject();
    std::vector<ObjectPtr> own;
    for (int i = 0; i < kThreads; ++i) own.push_back(newObject());
    std::int64_t sharedCount = 0;
    std::int64_t ownCounts[kThreads] = {};
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i) {
                MonitorGuard mine(own[t]);
                ++ownCounts[t];
                if (i % 4 == 0) {
                    MonitorGuard outer(shared);
                    MonitorGuard inner(shared);
                    ++sharedCount;
                }
                MonitorGuard again(own[t]);
                ++ownCounts[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(sharedCount, std::int64_t{kThreads} * kRounds / 4);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ownCounts[t], 2 * kRounds) << t;
}

// A wait releases only the monitor waited on: while a thread that holds B waits on A, another
// thread can enter A and notify it, but B stays closed until the waiter leaves it.
TEST(Monitor, WaitOnOneMonitorKeepsTheOtherHeld) {
    const ObjectPtr a = newObject();
    const ObjectPtr b = newObject();
    std::atomic<bool> waiting{false};
    std::atomic<bool> resumed{false};
    std::atomic<bool> checked{false};
    std::thread waiter([&] {
        MonitorGuard holdB(b);
        MonitorGuard holdA(a);
        waiting = true;
        a->wait();
        resumed = true;
        waitFor([&] { return checked.load(); });
    });
    ASSERT_TRUE(waitFor([&] { return waiting.load(); }));
    std::atomic<bool> enteredB{false};
    std::thread other([&] {
        MonitorGuard guard(b);
        enteredB = true;
    });
    {
        // A is free while its owner waits.
        MonitorGuard guard(a);
        std::this_thread::sleep_for(kStillBlocked);
        EXPECT_FALSE(enteredB.load());
        a->notify();
    }
    EXPECT_TRUE(waitFor([&] { return resumed.load(); }));
    std::this_thread::sleep_for(kStillBlocked);
    EXPECT_FALSE(enteredB.load());
    checked = true;
    waiter.join();
    EXPECT_TRUE(waitFor([&] { return enteredB.load(); }));
    other.join();
}

// Two threads take turns through wait and notifyAll on two monitors, ten thousand times each: no
// wake-up is lost (a lost one would hang the turn) and every turn is counted once.
TEST(Monitor, TurnsHandedOverThroughWaitAndNotify) {
    constexpr int kTurns = 10000;
    const ObjectPtr turnLock = newObject();
    const ObjectPtr tally = newObject();
    int turn = 0;
    std::int64_t counted = 0;
    auto player = [&](int me) {
        for (int i = 0; i < kTurns; ++i) {
            MonitorGuard guard(turnLock);
            while (turn != me) turnLock->wait();
            {
                MonitorGuard count(tally);
                ++counted;
            }
            turn = 1 - me;
            turnLock->notifyAll();
        }
    };
    std::thread first(player, 0);
    std::thread second(player, 1);
    first.join();
    second.join();
    EXPECT_EQ(counted, 2 * kTurns);
    EXPECT_EQ(turn, 0);
}

// Four threads wait 30 ms at re-entry depth 2 on one monitor that nobody notifies: each returns
// after its time-out owning the monitor again at the same depth, so that after leaving the inner
// level it still keeps the others out.
TEST(Monitor, TimedWaitsOfSeveralThreadsRestoreTheirDepth) {
    constexpr int kThreads = 4;
    const ObjectPtr object = newObject();
    std::atomic<int> lateEnough{0};
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            MonitorGuard outer(object);
            {
                MonitorGuard inner(object);
                const auto start = Clock::now();
                object->wait(30);
                if (Clock::now() - start >= std::chrono::milliseconds(29)) ++lateEnough;
            }
            if (inside.fetch_add(1) != 0) ++overlaps;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            inside.fetch_sub(1);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(lateEnough.load(), kThreads);
    EXPECT_EQ(overlaps.load(), 0);
}

}  // namespace
