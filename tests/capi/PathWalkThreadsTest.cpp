// A walk in one thread while another thread routes, copies, describes and walks other handles on
// the same database: every walk gives the points of its own route.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TownFixture.h"

namespace capitest {
namespace {

constexpr const char* kOnlyRing = "offroad=0.1|tc=31011050,v=1.0";
constexpr int kRounds = 200;

class PathWalkThreads : public TownFixture {
protected:
    QUOR_Router* routed(const char* profile) {
        QUOR_Router* r = routerBetween(middle("A", "B"), middle("C", "E"));
        if (profile != nullptr) QUOR_routerConfigure(r, profile);
        QUOR_routerStart(r);
        QUOR_routerStep(r, 1000000);
        return r;
    }
    static bool same(const std::vector<Degrees>& a, const std::vector<Degrees>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].lon != b[i].lon || a[i].lat != b[i].lat) return false;
        }
        return true;
    }
};

TEST_F(PathWalkThreads, AWalkGivesItsOwnPointsWhileAnotherThreadRoutesAndDescribes) {
    // Each thread's route walked alone first: the direct way and the ring.
    QUOR_Router* direct = routed(nullptr);
    QUOR_Path* a = QUOR_pathNew(handle);
    QUOR_routerGetPath(direct, a);
    const std::vector<Degrees> aloneA = points(a);
    QUOR_Router* ring = routed(kOnlyRing);
    QUOR_Path* b = QUOR_pathNew(handle);
    QUOR_routerGetPath(ring, b);
    const std::vector<Degrees> aloneB = points(b);
    ASSERT_GE(aloneA.size(), 4u);
    ASSERT_GE(aloneB.size(), 5u);
    QUOR_routerFree(ring);

    // The walker walks for as long as the other thread works, both starting together.
    std::atomic<int> badWalks{0}, badOthers{0}, walks{0};
    std::atomic<bool> go{false}, otherDone{false};
    std::thread walker([&] {
        while (!go) std::this_thread::yield();
        while (!otherDone || walks == 0) {
            if (!same(points(a), aloneA)) ++badWalks;
            ++walks;
        }
    });
    std::thread other([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i) {
            QUOR_Router* r = routed(kOnlyRing);
            QUOR_routerGetPath(r, b);
            QUOR_PathDesc* d = QUOR_pathDescNew(b, 1, "");
            if (QUOR_pathDescGetSize(d) == 0) ++badOthers;
            QUOR_pathDescFree(d);
            if (!same(points(b), aloneB)) ++badOthers;
            QUOR_routerFree(r);
        }
        otherDone = true;
    });
    go = true;
    walker.join();
    other.join();
    EXPECT_EQ(badWalks.load(), 0) << "of " << walks.load();
    EXPECT_EQ(badOthers.load(), 0);
    QUOR_pathFree(a);
    QUOR_pathFree(b);
    QUOR_routerFree(direct);
}

}  // namespace
}  // namespace capitest
