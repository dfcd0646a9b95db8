#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Saturate.h"

using com::kest::base::saturatingCast;

// Truncation toward zero inside the range, the limit beyond it, 0 for NaN. The boundary doubles
// are exact: 2^31, 2^32 and 2^63 are powers of two; 2^63 - 1024 is the largest double below 2^63.
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

template <typename Int>
struct Case {
    double value;
    Int expected;
};
}  // namespace

TEST(SaturateTest, ToInt32) {
    const Case<std::int32_t> cases[] = {
        {kNaN, 0},          {1e300, INT32_MAX},         {-1e300, INT32_MIN},       {0.9, 0},
        {-0.9, 0},          {-0.0, 0},                  {1.5, 1},                  {-1.5, -1},
        {kInf, INT32_MAX},  {-kInf, INT32_MIN},         {2147483647.0, INT32_MAX}, {2147483647.9, INT32_MAX},
        {2147483648.0, INT32_MAX}, {-2147483648.0, INT32_MIN}, {-2147483648.9, INT32_MIN},
        {-2147483649.0, INT32_MIN}, {-2147483647.5, -2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(saturatingCast<std::int32_t>(c.value), c.expected) << c.value;
}

TEST(SaturateTest, ToUint32) {
    const Case<std::uint32_t> cases[] = {
        {kNaN, 0u},          {1e300, UINT32_MAX},        {-1e300, 0u},
        {0.9, 0u},           {-0.9, 0u},                 {-1.0, 0u},
        {kInf, UINT32_MAX},  {-kInf, 0u},                {2147483648.0, 2147483648u},
        {4294967295.0, UINT32_MAX}, {4294967295.5, UINT32_MAX}, {4294967296.0, UINT32_MAX},
        {4294967294.9, 4294967294u},
    };
    for (const auto& c : cases) EXPECT_EQ(saturatingCast<std::uint32_t>(c.value), c.expected) << c.value;
}

TEST(SaturateTest, ToInt64) {
    const Case<std::int64_t> cases[] = {
        {kNaN, 0},
        {1e300, INT64_MAX},
        {-1e300, INT64_MIN},
        {0.9, 0},
        {-0.9, 0},
        {kInf, INT64_MAX},
        {-kInf, INT64_MIN},
        {9223372036854775808.0, INT64_MAX},   // 2^63
        {-9223372036854775808.0, INT64_MIN},  // -2^63
        {9223372036854774784.0, 9223372036854774784},
        {-9223372036854774784.0, -9223372036854774784},
        {1e18, 1000000000000000000},
        {-4294967296.5, -4294967296},
    };
    for (const auto& c : cases) EXPECT_EQ(saturatingCast<std::int64_t>(c.value), c.expected) << c.value;
}

// Sums and differences by hand: exact inside the range, the limit on the side the true result
// lies beyond it.
TEST(SaturateTest, Int64SumsAndDifferences) {
    using com::kest::base::saturatingAdd;
    using com::kest::base::saturatingSubtract;
    constexpr std::int64_t kMax = INT64_MAX;
    constexpr std::int64_t kMin = INT64_MIN;
    struct Pair {
        std::int64_t a, b, sum, difference;
    };
    const Pair cases[] = {
        {1000, 250, 1250, 750},
        {-5, 7, 2, -12},
        {kMax, 0, kMax, kMax},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 1, 1, kMax, kMax - 2},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {123456, kMax, kMax, kMin + 123457},
        {123456, kMin, kMin + 123456, kMax},
        {-1, kMin, kMin, kMax},
        {0, kMin, kMin, kMax},
        {kMax, kMin, -1, kMax},
        {kMin, kMax, -1, kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(saturatingSubtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}
