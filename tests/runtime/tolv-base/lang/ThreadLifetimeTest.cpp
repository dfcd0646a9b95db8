#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/TestRunnable.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/IllegalStateException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"

namespace {

using namespace tolv::base::java::lang;
using velmo::test::waitFor;

struct Observed {
    std::atomic<bool> open{false};
    std::atomic<bool> ranOut{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> destroyedAfterRun{false};
    std::thread::id runThread;
    std::thread::id destroyThread;
    // What the destructor's calls into the thread machinery gave.
    std::atomic<int> callsReturned{0};
};

// Counts a call that came back, normally or with the exception of a thread outside the map.
template <class Call>
void countReturn(Observed& seen, Call call) {
    try {
        call();
    } catch (const IllegalStateExceptionPtr&) {
    }
    ++seen.callsReturned;
}

TOLV_DECLARE_PTR(ObservedThread, ThreadPtr);
class ObservedThread : public Extends<ObservedThread, Thread> {
    TOLV_CLASS(ObservedThread, "velmo.test.ObservedThread", None)
public:
    ObservedThread(Observed& seen, bool callBack) : Extends(String::fromUTF8("observed")), seen_(seen), callBack_(callBack) {}
    ObservedThread(const ObservedThread&) = default;
    ~ObservedThread() override {
        seen_.destroyThread = std::this_thread::get_id();
        seen_.destroyedAfterRun = seen_.ranOut.load();
        if (callBack_) {
            // Runs after the map entry went; the map mutex must be free here.
            countReturn(seen_, [] { Thread::currentThread(); });
            countReturn(seen_, [] { ThreadPtr another(new Thread()); });
        }
        seen_.destroyed = true;
    }

    void run() override {
        seen_.runThread = std::this_thread::get_id();
        waitFor([this] { return seen_.open.load(); });
        seen_.ranOut = true;
    }

private:
    Observed& seen_;
    bool callBack_;
};

TEST(ThreadLifetime, RunningThreadKeepsItsObjectAndDestroysItInItsOwnThread) {
    Observed seen;
    {
        const ThreadPtr t(new ObservedThread(seen, false));
        t->start();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(seen.destroyed);
    seen.open = true;
    ASSERT_TRUE(waitFor([&] { return seen.destroyed.load(); }));
    EXPECT_TRUE(seen.destroyedAfterRun);
    EXPECT_EQ(seen.destroyThread, seen.runThread);
}

TEST(ThreadLifetime, DestructorMayUseTheThreadMachinery) {
    Observed seen;
    {
        const ThreadPtr t(new ObservedThread(seen, true));
        t->start();
    }
    seen.open = true;
    ASSERT_TRUE(waitFor([&] { return seen.destroyed.load(); }));
    EXPECT_EQ(seen.callsReturned, 2);
}

TEST(ThreadLifetime, TargetDestroyedWithItsThreadMayUseTheThreadMachinery) {
    Observed seen;
    struct Probe {
        explicit Probe(Observed& observed) : seen(observed) {}
        Observed& seen;
        ~Probe() {
            countReturn(seen, [] { Thread::currentThread(); });
            seen.destroyed = true;
        }
    };
    {
        auto probe = std::make_shared<Probe>(seen);
        const ThreadPtr t(new Thread(velmo::test::TestRunnable::make([probe] {}), String::fromUTF8("target")));
        probe.reset();
        t->start();
    }
    ASSERT_TRUE(waitFor([&] { return seen.destroyed.load(); }));
    EXPECT_EQ(seen.callsReturned, 1);
}

TOLV_DECLARE_PTR(EndlessThread, ThreadPtr);
class EndlessThread : public Extends<EndlessThread, Thread> {
    TOLV_CLASS(EndlessThread, "velmo.test.EndlessThread", None)
public:
    EndlessThread(std::atomic<int>& rounds) : Extends(String::fromUTF8("endless")), rounds_(rounds), lock_(new Object()) {}
    EndlessThread(const EndlessThread&) = default;
    void run() override {
        for (;;) {
            const ThreadPtr me = Thread::currentThread();
            MonitorGuard guard(lock_);
            rounds_.fetch_add(1, std::memory_order_relaxed);
        }
    }

private:
    std::atomic<int>& rounds_;
    ObjectPtr lock_;
};

// The process ends while the thread still runs; it is neither stopped nor joined, and the map
// and the monitor lock stay usable to the end.
TEST(ThreadLifetime, ProcessEndsWhileAThreadStillRuns) {
    static std::atomic<int> rounds{0};
    const ThreadPtr t(new EndlessThread(rounds));
    t->start();
    ASSERT_TRUE(waitFor([&] { return rounds.load() > 100; }));
    EXPECT_TRUE(t->isAlive());
}

}  // namespace
