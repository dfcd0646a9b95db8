#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/geo/WeightedScore.h"

namespace {

using namespace com::kest::quor::geo;

enum Form { kUnsignedDoubleWeight, kDoubleIntWeight, kUnsignedUnsignedWeight, kUnsignedIntWeight, kDoubleDouble };

bool ramp(WeightedScore& s, Form form, double value, double low, double high, double weight, bool fromHigh) {
    const auto u = [](double v) { return static_cast<std::uint32_t>(v); };
    const auto i = [](double v) { return static_cast<std::int32_t>(v); };
    switch (form) {
        case kUnsignedDoubleWeight: return s.addRamp(u(value), u(low), u(high), weight, fromHigh);
        case kDoubleIntWeight: return s.addRamp(value, low, high, i(weight), fromHigh);
        case kUnsignedUnsignedWeight: return s.addRamp(u(value), u(low), u(high), u(weight), fromHigh);
        case kUnsignedIntWeight: return s.addRamp(u(value), u(low), u(high), i(weight), fromHigh);
        case kDoubleDouble: return s.addRamp(value, low, high, weight, fromHigh);
    }
    return false;
}

// Each row starts from an empty score; expected means worked by hand from the ramp rule.
TEST(WeightedScore, RampOverEveryForm) {
    const double big = 3000000000.0;
    const double mid = 2147483648.0;
    const struct {
        double value, low, high, weight;
        bool fromHigh;
        bool changed;
        double mean;
    } rows[] = {
        {50, 0, 100, 1, false, true, 0.5},
        {50, 0, 100, 1, true, true, 0.5},
        {25, 0, 100, 2, false, true, 0.25},
        {25, 0, 100, 2, true, true, 0.75},
        {5, 10, 100, 1, false, true, 0.0},   // below low
        {200, 10, 100, 1, false, true, 1.0}, // above high
        {5, 10, 100, 1, true, true, 1.0},
        {200, 10, 100, 1, true, true, 0.0},
        {big, mid, 4000000000.0, 1, false, true, (big - mid) / (4000000000.0 - mid)},
        {50, 100, 100, 1, false, false, 0.0},  // empty interval
        {50, 100, 0, 1, false, false, 0.0},    // reversed interval
        {50, 0, 100, 0, false, false, 0.0},    // zero weight
    };
    for (const Form form : {kUnsignedDoubleWeight, kDoubleIntWeight, kUnsignedUnsignedWeight, kUnsignedIntWeight,
                            kDoubleDouble}) {
        for (const auto& r : rows) {
            WeightedScore s;
            EXPECT_EQ(ramp(s, form, r.value, r.low, r.high, r.weight, r.fromHigh), r.changed)
                << form << ' ' << r.value << ' ' << r.low << ' ' << r.high;
            EXPECT_DOUBLE_EQ(s.mean, r.mean) << form << ' ' << r.value;
            EXPECT_EQ(s.weight, r.changed ? r.weight : 0.0);
        }
    }
}

TEST(WeightedScore, RampAccumulatesAWeightedMean) {
    WeightedScore s;
    EXPECT_TRUE(s.addRamp(50u, 0u, 100u, 1.0, false));
    EXPECT_TRUE(s.addRamp(100u, 0u, 100u, 3.0, false));
    EXPECT_DOUBLE_EQ(s.mean, (1.0 * 3 + 0.5 * 1) / 4);
    EXPECT_EQ(s.weight, 4.0);
    // The convenience form counts from low.
    EXPECT_TRUE(s.addRamp(0.0, 0.0, 1.0, 4.0));
    EXPECT_DOUBLE_EQ(s.mean, 3.5 / 8);
}

TEST(WeightedScore, NegativeWeightsChangeNothing) {
    WeightedScore s{0.5, 1.0};
    EXPECT_FALSE(s.addRamp(1.0, 0.0, 2.0, -1, false));
    EXPECT_FALSE(s.addRamp(1u, 0u, 2u, -1, false));
    EXPECT_FALSE(s.addRamp(1u, 0u, 2u, -0.5, false));
    EXPECT_FALSE(s.addRamp(1.0, 0.0, 2.0, std::numeric_limits<double>::quiet_NaN(), false));
    EXPECT_EQ(s.mean, 0.5);
    EXPECT_EQ(s.weight, 1.0);
    // The unsigned weight cannot be negative: any non-zero value counts.
    EXPECT_TRUE(s.addRamp(2u, 0u, 2u, 3000000000u, false));
    EXPECT_DOUBLE_EQ(s.mean, (3000000000.0 + 0.5) / 3000000001.0);
}

TEST(WeightedScore, AddIsAWeightedMean) {
    WeightedScore s;
    EXPECT_FALSE(s.add(1.0, 0.0));
    EXPECT_EQ(s.mean, 0.0);
    EXPECT_EQ(s.weight, 0.0);
    EXPECT_TRUE(s.add(1.0, 1.0));
    EXPECT_TRUE(s.add(0.0, 3.0));
    EXPECT_DOUBLE_EQ(s.mean, 0.25);
    EXPECT_EQ(s.weight, 4.0);
    EXPECT_FALSE(s.add(1.0, -4.0));  // the sum would be 0
    EXPECT_EQ(s.weight, 4.0);
}

TEST(WeightedScore, ClampUnit) {
    const struct {
        double x, out;
    } cases[] = {{-0.5, 0.0}, {0.0, 0.0}, {0.25, 0.25}, {1.0, 1.0}, {7.0, 1.0}};
    for (const auto& c : cases) {
        double out = 99.0;
        clampUnit(out, c.x);
        EXPECT_EQ(out, c.out) << c.x;
    }
}

}  // namespace
