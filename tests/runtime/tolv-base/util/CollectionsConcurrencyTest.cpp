#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestRunnable.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/Random.h"

using namespace tolv::base::java;
using lang::String;
using lang::StringPtr;
using lang::Thread;
using lang::ThreadPtr;
using velmo::test::TestRunnable;

namespace {

constexpr int kThreads = 4;

// Runs body(t) on kThreads runtime threads and waits for all of them.
template <class Body>
void onThreads(Body body) {
    velmo::test::onThreads(kThreads, body);
}

}  // namespace

TEST(CollectionsConcurrency, ParallelPutsKeepEveryKey) {
    const util::HashtablePtr table(new util::Hashtable());
    constexpr int kKeys = 10000;
    onThreads([&](int t) {
        for (int i = 0; i < kKeys; ++i) {
            const std::int32_t n = t * kKeys + i;
            table->put(String::valueOf(n), String::valueOf(-n));
        }
    });
    ASSERT_EQ(table->size(), kThreads * kKeys);
    for (std::int32_t n = 0; n < kThreads * kKeys; ++n) {
        const lang::ObjectPtr value = table->get(String::valueOf(n));
        ASSERT_FALSE(value.isNull()) << n;
        ASSERT_TRUE(value->equals(String::valueOf(-n))) << n;
    }
}

TEST(CollectionsConcurrency, EnumeratorSurvivesConcurrentChanges) {
    const util::HashtablePtr table(new util::Hashtable());
    for (int i = 0; i < 500; ++i) table->put(String::valueOf(i), String::valueOf(i));
    std::atomic<bool> done{false};
    std::atomic<int> walked{0};
    onThreads([&](int t) {
        if (t == 0) {
            for (int round = 0; round < 20; ++round) {
                for (util::EnumerationPtr e = table->keys(); e->hasMoreElements();) {
                    e->nextElement();
                    walked.fetch_add(1, std::memory_order_relaxed);
                }
            }
            done.store(true);
        } else {
            for (int i = 0; !done.load() || i < 2000; ++i) {
                const StringPtr key = String::valueOf(1000 * t + i % 3000);
                if (i % 2 == 0) {
                    table->put(key, key);
                } else {
                    table->remove(String::valueOf(i % 500));
                }
            }
        }
    });
    EXPECT_GT(walked.load(), 0);
}

TEST(CollectionsConcurrency, SharedGeneratorLosesNoStep) {
    constexpr int kDraws = 10000;
    const util::RandomPtr shared(new util::Random());
    shared->setSeed(42);
    std::vector<std::vector<std::int32_t>> drawn(kThreads);
    onThreads([&](int t) {
        for (int i = 0; i < kDraws; ++i) drawn[static_cast<std::size_t>(t)].push_back(shared->nextInt());
    });
    std::vector<std::int32_t> all;
    for (const auto& d : drawn) all.insert(all.end(), d.begin(), d.end());
    const util::RandomPtr alone(new util::Random());
    alone->setSeed(42);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < kThreads * kDraws; ++i) expected.push_back(alone->nextInt());
    // The first value of seed 42 under OpenJDK 17.
    EXPECT_EQ(expected[0], -1170105035);
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}
