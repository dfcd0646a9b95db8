#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/RuntimeThreads.h"
#include "support/TestRunnable.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/FifoBuffer.h"

namespace {

using com::kest::map::tarnel::util::ObjectEnumerationPtr;
using com::kest::map::tarnel::util::thread::FifoBuffer;
using com::kest::map::tarnel::util::thread::FifoBufferPtr;
namespace lang = tolv::base::java::lang;

// A taker on a runtime thread of its own; what it got, once it returned.
struct Taker {
    std::atomic<bool> returned{false};
    lang::ObjectPtr got;
    lang::ThreadPtr thread;

    explicit Taker(const FifoBufferPtr& buffer) {
        thread = lang::ThreadPtr(new lang::Thread(velmo::test::TestRunnable::make([this, buffer] {
                                                      got = buffer->get();
                                                      returned = true;
                                                  }),
                                                  lang::String::fromUTF8("taker")));
        thread->start();
    }
};

TEST(FifoConcurrencyTest, BlockedTakerIsReleasedByAPut) {
    const FifoBufferPtr b(new FifoBuffer());
    Taker taker(b);
    // Bounded: the taker has nothing to return yet.
    EXPECT_FALSE(velmo::test::waitFor([&] { return taker.returned.load(); }, std::chrono::milliseconds(100)));
    const lang::ObjectPtr a(lang::String::fromUTF8("A").get());
    b->put(a);
    taker.thread->join();
    EXPECT_EQ(taker.got, a);
}

TEST(FifoConcurrencyTest, SwitchingBlockingOffReleasesEveryTakerWithNull) {
    const FifoBufferPtr b(new FifoBuffer());
    Taker first(b);
    Taker second(b);
    EXPECT_FALSE(velmo::test::waitFor([&] { return first.returned || second.returned; }, std::chrono::milliseconds(100)));
    b->setBlocking(false);
    first.thread->join();
    second.thread->join();
    EXPECT_TRUE(first.got.isNull());
    EXPECT_TRUE(second.got.isNull());
}

TEST(FifoConcurrencyTest, ClearWakesATakerThatGoesBackToWaiting) {
    const FifoBufferPtr b(new FifoBuffer());
    Taker taker(b);
    b->clear();
    EXPECT_FALSE(velmo::test::waitFor([&] { return taker.returned.load(); }, std::chrono::milliseconds(100)));
    const lang::ObjectPtr a(lang::String::fromUTF8("A").get());
    b->put(a);
    taker.thread->join();
    EXPECT_EQ(taker.got, a);
}

// Every object put is taken exactly once, however the puts and takes interleave.
TEST(FifoConcurrencyTest, PutsAndTakesFromSeveralThreadsLoseNothing) {
    constexpr int kPutters = 3;
    constexpr int kEach = 2000;
    const FifoBufferPtr b(new FifoBuffer());
    std::mutex mutex;
    std::multiset<int> taken;
    velmo::test::onRuntimeThreads(kPutters + 2, [&](int t) {
        if (t < kPutters) {
            for (int i = 0; i < kEach; ++i) b->put(lang::ObjectPtr(new lang::Integer(t * kEach + i)));
            return;
        }
        for (int i = 0; i < kPutters * kEach / 2; ++i) {
            const lang::ObjectPtr o = b->get();
            std::lock_guard<std::mutex> locked(mutex);
            taken.insert(static_cast<lang::Integer*>(o.get())->intValue());
        }
    });
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kPutters * kEach));
    int expected = 0;
    for (int v : taken) EXPECT_EQ(v, expected++);
    EXPECT_TRUE(b->isEmpty());
}

// Enumerations walk while others put, take and remove: every object returned is one that was put,
// and each step holds the buffer's monitor, so the sanitizers see no race.
TEST(FifoConcurrencyTest, EnumerationsWalkWhileOthersChangeTheQueue) {
    constexpr int kObjects = 3000;
    const FifoBufferPtr b(new FifoBuffer(false));
    std::vector<lang::ObjectPtr> objects;
    for (int i = 0; i < kObjects; ++i) objects.emplace_back(new lang::Integer(i));
    std::atomic<bool> done{false};
    std::atomic<int> strangers{0};
    velmo::test::onRuntimeThreads(5, [&](int t) {
        if (t == 0) {
            for (const lang::ObjectPtr& o : objects) b->put(o);
            done = true;
        } else if (t == 1) {
            while (!done || !b->isEmpty()) b->get();
        } else if (t == 2) {
            for (int i = 0; !done; i = (i + 7) % kObjects) b->remove(objects[static_cast<std::size_t>(i)]);
        } else {
            while (!done) {
                const ObjectEnumerationPtr e = b->elements();
                int steps = 0;
                for (lang::ObjectPtr o = e->nextElement(); !o.isNull() && steps < 10 * kObjects; o = e->nextElement()) {
                    const int v = static_cast<lang::Integer*>(o.get())->intValue();
                    if (v < 0 || v >= kObjects || objects[static_cast<std::size_t>(v)] != o) ++strangers;
                    ++steps;
                }
                b->size();
                b->toString();
            }
        }
    });
    EXPECT_EQ(strangers.load(), 0);
}

// Runs fn on a thread with a stack of the given size and waits for it.
void onSmallStack(std::size_t bytes, const std::function<void()>& fn) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    auto body = [](void* f) -> void* {
        (*static_cast<const std::function<void()>*>(f))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&fn)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A long queue is released link after link, not by one nested release per element: on a 1 MiB
// stack, 200,000 nested releases would not fit.
TEST(FifoConcurrencyTest, LongQueuesAreReleasedWithoutDeepRecursion) {
    constexpr int kElements = 200000;
    const lang::ObjectPtr shared(lang::String::fromUTF8("x").get());
    onSmallStack(1 << 20, [&] {
        const FifoBufferPtr cleared(new FifoBuffer(false));
        for (int i = 0; i < kElements; ++i) cleared->put(shared);
        cleared->clear();
        EXPECT_EQ(cleared->size(), 0);
        {
            const FifoBufferPtr dropped(new FifoBuffer(false));
            for (int i = 0; i < kElements; ++i) dropped->put(shared);
        }
        // An enumeration left standing at the head of a drained queue holds the chain alone.
        const FifoBufferPtr drained(new FifoBuffer(false));
        for (int i = 0; i < kElements; ++i) drained->put(shared);
        ObjectEnumerationPtr standing = drained->elements();
        while (!drained->get().isNull()) {
        }
        standing = ObjectEnumerationPtr();
    });
    EXPECT_EQ(shared->referenceCount(), 1);
}

}  // namespace
