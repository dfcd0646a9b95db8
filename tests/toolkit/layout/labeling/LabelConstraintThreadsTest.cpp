#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "toolkit/layout/labeling/LabelConstraint.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
using labeling::LabelConstraint;
using labeling::LabelConstraintPtr;

// Four threads take and give back constraints at once; no object is handed to two holders.
TEST(LabelConstraintThreadsTest, FourThreadsObtainAndRecycleAtOnce) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    constexpr int kHeld = 8;
    std::vector<std::thread> threads;
    std::vector<std::set<LabelConstraint*>> kept(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &kept] {
            for (int r = 0; r < kRounds; ++r) {
                LabelConstraintPtr held[kHeld];
                for (auto& c : held) {
                    c = LabelConstraint::obtain();
                    // Marked with this thread: another holder at the same time would change it.
                    c->set(t, r, 1, 1);
                }
                for (auto& c : held) {
                    EXPECT_EQ(c->minX, t);
                    EXPECT_EQ(c->minY, r);
                    kept[t].insert(c.get());
                    LabelConstraint::recycle(c);
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    // At most kThreads * kHeld objects were ever alive at once, and the pool keeps them all.
    std::set<LabelConstraint*> all;
    for (const auto& k : kept) all.insert(k.begin(), k.end());
    EXPECT_LE(all.size(), static_cast<std::size_t>(kThreads * kHeld));
    std::vector<LabelConstraintPtr> taken;
    std::set<LabelConstraint*> pooled;
    for (std::size_t i = 0; i < all.size(); ++i) {
        taken.push_back(LabelConstraint::obtain());
        pooled.insert(taken.back().get());
    }
    EXPECT_EQ(pooled, all);
}
