#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/StdoutCapture.h"
#include "support/TestRunnable.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IllegalStateException.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/InterruptedException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NoSuchMethodError.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"

namespace {

using namespace tolv::base::java::lang;
using velmo::test::StdoutCapture;
using velmo::test::TestRunnable;
using velmo::test::waitFor;
using Clock = std::chrono::steady_clock;

std::string text(const StringPtr& s) { return s->toUTF8(); }

ThreadPtr threadRunning(std::function<void()> body, const char* name = "worker") {
    return ThreadPtr(new Thread(TestRunnable::make(std::move(body)), String::fromUTF8(name)));
}

// A gate the test opens to let a thread's body finish.
struct Gate {
    std::atomic<bool> open{false};
    void pass() const {
        waitFor([this] { return open.load(); });
    }
};

bool isNotImplemented(const char* p) { return p != nullptr && std::string(p) == "NOT IMPLEMENTED"; }

template <class Operation>
bool throwsNotImplemented(Operation operation) {
    try {
        operation();
    } catch (const char* p) {
        return isNotImplemented(p);
    }
    return false;
}

TEST(Thread, AutomaticNamesCountFromZero) {
    const ThreadPtr a(new Thread());
    const ThreadPtr b(new Thread());
    const ThreadPtr c(new Thread());
    EXPECT_EQ(text(a->getName()), "Thread-0");
    EXPECT_EQ(text(b->getName()), "Thread-1");
    EXPECT_EQ(text(c->getName()), "Thread-2");
}

TEST(Thread, TestBodyRunsAsMain) {
    const ThreadPtr main = Thread::currentThread();
    EXPECT_EQ(text(main->getName()), "main");
    EXPECT_EQ(main->getPriority(), Thread::NORM_PRIORITY);
    EXPECT_FALSE(main->isAlive());
    EXPECT_EQ(text(main->toString()), "Thread[main,5,]");
    EXPECT_EQ(Thread::currentThread().get(), main.get());
}

TEST(Thread, LifeSeenFromInsideAndOutside) {
    Gate gate;
    std::atomic<bool> aliveInside{false};
    std::atomic<bool> selfIsCurrent{false};
    std::atomic<bool> running{false};
    Thread* raw = nullptr;
    const ThreadPtr t = threadRunning([&] {
        const ThreadPtr me = Thread::currentThread();
        selfIsCurrent = me.get() == raw;
        aliveInside = me->isAlive();
        running = true;
        gate.pass();
    });
    raw = t.get();
    EXPECT_FALSE(t->isAlive());
    t->start();
    ASSERT_TRUE(waitFor([&] { return running.load(); }));
    EXPECT_TRUE(t->isAlive());
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(selfIsCurrent);
    // Seen from a third thread as well.
    std::atomic<bool> aliveElsewhere{false};
    const ThreadPtr observer = threadRunning([&] { aliveElsewhere = t->isAlive(); }, "observer");
    observer->start();
    observer->join();
    EXPECT_TRUE(aliveElsewhere);
    gate.open = true;
    t->join();
    EXPECT_FALSE(t->isAlive());
}

TEST(Thread, ForeignThreadsAreNotInTheMap) {
    std::string current;
    std::string made;
    std::thread([&] {
        try {
            Thread::currentThread();
        } catch (const IllegalStateExceptionPtr& e) {
            current = text(e->getMessage());
        }
        try {
            ThreadPtr t(new Thread());
        } catch (const IllegalStateExceptionPtr& e) {
            made = text(e->getMessage());
        }
    }).join();
    EXPECT_EQ(current, "current thread not in map");
    EXPECT_EQ(made, "current thread not in map");
}

TEST(Thread, WhateverRunThrowsEndsTheThreadQuietly) {
    StdoutCapture out;
    testing::internal::CaptureStderr();
    const std::function<void()> throwers[] = {
        [] { throw NullPointerExceptionPtr(new NullPointerException()); },
        [] { throw std::runtime_error("standard"); },
        [] { throwNotImplemented(); },
        [] { throw 42; },
    };
    for (const auto& body : throwers) {
        const ThreadPtr t = threadRunning(body);
        t->start();
        t->join();
        EXPECT_FALSE(t->isAlive());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(out.text(), "");
}

TEST(Thread, TimedJoinWaitsItsDelayOnly) {
    // The thread outlives the timed join by far, so a loaded machine cannot blur the two.
    const ThreadPtr t = threadRunning([] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
    t->start();
    const auto start = Clock::now();
    t->join(100);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(95));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    EXPECT_TRUE(t->isAlive());
    t->join();
}

TEST(Thread, NegativeJoinTimeout) {
    const ThreadPtr unstarted(new Thread());
    unstarted->join(-1);
    Gate gate;
    const ThreadPtr live = threadRunning([&] { gate.pass(); });
    live->start();
    try {
        live->join(-1);
        ADD_FAILURE() << "nothing thrown";
    } catch (const IllegalArgumentExceptionPtr& e) {
        EXPECT_EQ(text(e->getMessage()), "timeout value is negative");
    }
    gate.open = true;
    live->join();
}

TEST(Thread, PriorityRangeAndInheritance) {
    const ThreadPtr t(new Thread());
    for (std::int32_t bad : {11, 0}) {
        EXPECT_THROW(t->setPriority(bad), IllegalArgumentExceptionPtr) << bad;
        EXPECT_EQ(t->getPriority(), Thread::NORM_PRIORITY);
    }
    t->setPriority(10);
    EXPECT_EQ(t->getPriority(), 10);
    EXPECT_EQ(text(t->toString()), "Thread[Thread-0,10,]");

    std::atomic<std::int32_t> inherited{0};
    std::atomic<bool> daemonInherited{false};
    const ThreadPtr parent = threadRunning([&] {
        const ThreadPtr child(new Thread());
        inherited = child->getPriority();
        daemonInherited = child->isDaemon();
    });
    parent->setPriority(7);
    parent->setDaemon(true);
    parent->start();
    parent->join();
    EXPECT_EQ(inherited, 7);
    EXPECT_TRUE(daemonInherited);
}

TEST(Thread, DaemonFlagOnlyBeforeStart) {
    Gate gate;
    const ThreadPtr t = threadRunning([&] { gate.pass(); });
    t->setDaemon(true);
    EXPECT_TRUE(t->isDaemon());
    t->start();
    EXPECT_THROW(t->setDaemon(false), IllegalThreadStateExceptionPtr);
    EXPECT_TRUE(t->isDaemon());
    gate.open = true;
    t->join();
}

TEST(Thread, OperationsThatAreNotProvided) {
    const ThreadPtr t(new Thread());
    EXPECT_TRUE(throwsNotImplemented([&] { t->suspend(); }));
    EXPECT_TRUE(throwsNotImplemented([&] { t->stop(); }));
    EXPECT_TRUE(throwsNotImplemented([&] { t->countStackFrames(); }));
    EXPECT_TRUE(throwsNotImplemented([&] { t->resume0(); }));
    EXPECT_THROW(t->destroy(), NoSuchMethodErrorPtr);
    // stop left the monitor it held.
    std::atomic<bool> entered{false};
    std::thread([&] {
        MonitorGuard guard(t);
        entered = true;
    }).join();
    EXPECT_TRUE(entered);
}

TEST(Thread, InterruptSetsTheFlagThatJoinReports) {
    Gate gate;
    const ThreadPtr t = threadRunning([&] { gate.pass(); });
    t->start();
    EXPECT_FALSE(t->isInterrupted());
    EXPECT_TRUE(throwsNotImplemented([&] { t->interrupt(); }));
    EXPECT_TRUE(t->isInterrupted());
    // The body waits at the gate, so the thread is alive throughout this join, which reports the flag.
    EXPECT_THROW(t->join(20), InterruptedExceptionPtr);
    gate.open = true;
    // A thread that has ended by the time of the join is not waited for, and the flag is not looked at.
    try {
        t->join();
    } catch (const InterruptedExceptionPtr&) {
    }
    EXPECT_FALSE(t->isAlive());
    EXPECT_TRUE(t->isInterrupted(true));
    EXPECT_FALSE(t->isInterrupted());
}

TEST(Thread, SecondStartIsRejected) {
    const ThreadPtr t = threadRunning([] {});
    t->start();
    EXPECT_THROW(t->start(), IllegalThreadStateExceptionPtr);
    t->join();
    EXPECT_THROW(t->start(), IllegalThreadStateExceptionPtr);
    EXPECT_FALSE(t->isAlive());
    EXPECT_THROW(Thread::currentThread()->start(), IllegalThreadStateExceptionPtr);
    EXPECT_EQ(text(Thread::currentThread()->getName()), "main");
}

TEST(Thread, SelfJoin) {
    std::atomic<bool> unlimitedRejected{false};
    std::atomic<bool> timedWaited{false};
    std::atomic<bool> done{false};
    const ThreadPtr t = threadRunning([&] {
        const ThreadPtr me = Thread::currentThread();
        try {
            me->join();
        } catch (const IllegalThreadStateExceptionPtr&) {
            unlimitedRejected = true;
        }
        const auto start = Clock::now();
        me->join(20);
        timedWaited = Clock::now() - start >= std::chrono::milliseconds(19);
        done = true;
    });
    t->start();
    // Not join at once: a joiner holds the thread's monitor, which the self-joins need.
    ASSERT_TRUE(waitFor([&] { return done.load(); }));
    t->join();
    EXPECT_TRUE(unlimitedRejected);
    EXPECT_TRUE(timedWaited);
}

TEST(Thread, SleepCountsTheLowThirtyTwoBits) {
    auto start = Clock::now();
    Thread::sleep(0x100000010);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(15));
    EXPECT_LT(took, std::chrono::seconds(2));
    start = Clock::now();
    Thread::sleep(-5);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

TOLV_DECLARE_PTR(CountingThread, ThreadPtr);
class CountingThread : public Extends<CountingThread, Thread> {
    TOLV_CLASS(CountingThread, "velmo.test.CountingThread", None)
public:
    explicit CountingThread(std::atomic<int>& runs) : Extends(String::fromUTF8("counting")), runs_(runs) {}
    CountingThread(const CountingThread&) = default;
    void run() override { ++runs_; }

private:
    std::atomic<int>& runs_;
};

TEST(Thread, SubclassRunAndRunnableTarget) {
    std::atomic<int> runs{0};
    const ThreadPtr sub(new CountingThread(runs));
    sub->start();
    sub->join();
    EXPECT_EQ(runs, 1);

    const ThreadPtr targeted = threadRunning([&] { runs += 10; });
    targeted->start();
    targeted->join();
    EXPECT_EQ(runs, 11);

    // Through the class objects, a Thread is a Runnable whose run is the most derived one.
    const RunnablePtr asRunnable(ObjectPtr(sub.get()));
    ASSERT_FALSE(asRunnable.isNull());
    asRunnable->run();
    EXPECT_EQ(runs, 12);
    EXPECT_TRUE(Runnable::classInfo()->isInstance(ObjectPtr(sub)));
}

}  // namespace
