#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "support/GeometryFixtures.h"
#include "support/GeometrySamples.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/Generalizer.h"

using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::alg::Generalizer;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;

// Two threads generalise against different regions at once (three boxes and twelve); each keeps
// its boxes' edges to itself, so every result equals the one made alone beforehand.
TEST(GeneralizerConcurrencyTest, TwoRegionsAtOnce) {
    velmo::test::geo::SampleRandom random(0xC0C0);
    const DoubleGeometryPtr line(new DoubleGeometry());
    velmo::test::geo::appendPart(line, DoubleGeometry::KIND_LINE,
                                 velmo::test::geo::polyline(random, {0, 0, 240, 10}, 2000));
    std::vector<BoundingRegionPtr> regions = {BoundingRegionPtr(new BoundingRegion()),
                                              BoundingRegionPtr(new BoundingRegion())};
    regions[0]->add(0, 0, 10, 10);
    regions[0]->add(40, 0, 10, 10);
    regions[0]->add(100, -5, 30, 5);
    for (std::int32_t k = 0; k < 12; ++k) regions[1]->add(20.0 * k, 0, 10, 10);

    std::vector<TypedPoints> alone;
    for (const BoundingRegionPtr& region : regions) {
        const DoubleGeometryPtr dst(new DoubleGeometry());
        Generalizer::generalize(line, dst, 0.5, region);
        alone.push_back(typedOf(dst));
    }
    ASSERT_NE(alone[0], alone[1]);

    std::vector<std::int32_t> mismatches(2, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            const DoubleGeometryPtr dst(new DoubleGeometry());
            for (std::int32_t round = 0; round < 300; ++round) {
                Generalizer::generalize(line, dst, 0.5, regions[t]);
                if (typedOf(dst) != alone[t]) ++mismatches[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
}
