// Monitors under contention: many threads on one monitor and each on its own, waits on one monitor
// while another is held, hand-offs through wait and notify, and timed waits of several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/WaitFor.h"
#include "tolv/base/java/lang/IllegalMonitorStateException.h"
#include "tolv/base/java/lang/Monitor.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace {

using namespace tolv::base::java::lang;
using velmo::test::waitFor;
using Clock = std::chrono::steady_clock;

constexpr auto kStillBlocked = std::chrono::milliseconds(50);

ObjectPtr newObject() { return ObjectPtr(new Object()); }

// Eight threads start at once on a shared monitor never entered before (so they race to make its
// record) and on one monitor each, nested own-then-shared and re-entered: every plain count is
// exact.
TEST(MonitorContention, EightThreadsOnOneMonitorAndOnOneEach) {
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
TEST(MonitorContention, WaitOnOneMonitorKeepsTheOtherHeld) {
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
TEST(MonitorContention, TurnsHandedOverThroughWaitAndNotify) {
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
// after its time-out, owning the monitor again at the same depth (notify would throw otherwise,
// and the monitor stays closed to the others until both levels are left).
TEST(MonitorContention, TimedWaitsOfSeveralThreadsRestoreTheirDepth) {
    constexpr int kThreads = 4;
    const ObjectPtr object = newObject();
    std::atomic<int> lateEnough{0};
    std::atomic<int> stillOwned{0};
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            MonitorGuard outer(object);
            MonitorGuard inner(object);
            const auto start = Clock::now();
            object->wait(30);
            if (Clock::now() - start >= std::chrono::milliseconds(29)) ++lateEnough;
            try {
                object->notify();
                ++stillOwned;
            } catch (const IllegalMonitorStateExceptionPtr&) {
            }
            if (inside.fetch_add(1) != 0) ++overlaps;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            inside.fetch_sub(1);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(lateEnough.load(), kThreads);
    EXPECT_EQ(stillOwned.load(), kThreads);
    EXPECT_EQ(overlaps.load(), 0);
}

}  // namespace
