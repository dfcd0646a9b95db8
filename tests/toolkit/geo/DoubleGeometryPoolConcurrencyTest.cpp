#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "toolkit/geo/DoubleGeometry.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;

// Four threads borrow and return geometries at once; each sees only its own points while it
// holds one, and the pool hands out no geometry to two holders.
TEST(DoubleGeometryPoolConcurrencyTest, FourThreadsObtainAndRecycle) {
    std::vector<std::thread> threads;
    std::vector<std::int32_t> failures(4, 0);
    for (std::int32_t t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (std::int32_t round = 0; round < 2000; ++round) {
                const DoubleGeometryPtr g = DoubleGeometry::obtain();
                if (g->size != 0) ++failures[static_cast<std::size_t>(t)];
                for (std::int32_t i = 0; i < 5; ++i) g->lineTo(t, round);
                for (std::int32_t i = 0; i < g->size; ++i) {
                    if (g->x->data[i] != t || g->y->data[i] != round) ++failures[static_cast<std::size_t>(t)];
                }
                if (g->size != 5) ++failures[static_cast<std::size_t>(t)];
                DoubleGeometry::recycle(g);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (std::int32_t t = 0; t < 4; ++t) EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << t;
}
