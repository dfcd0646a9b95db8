#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/routing/SegmentsCross.h"
#include "tests/support/SegmentOrientation.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

TEST(SegmentsCross, HandTable) {
    struct Case {
        Position a, b, c, d;
        bool cross;
        const char* what;
    };
    constexpr std::uint32_t lo = 0x7FFFFFF0u;
    constexpr std::uint32_t hi = 0x80000010u;
    // Worked by hand through the four ray tests of the left and right ends.
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "an X"},
        {{0, 5}, {10, 5}, {5, 0}, {5, 10}, true, "a level segment across an upright one"},
        {{0, 0}, {10, 10}, {5, 5}, {10, 0}, true, "an end on the other segment"},
        {{5, 5}, {10, 0}, {0, 0}, {10, 10}, true, "the same, segments exchanged"},
        {{0, 0}, {10, 10}, {10, 0}, {5, 5}, true, "the end on the other segment second"},
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}, false, "a shared end point"},
        {{0, 0}, {10, 10}, {10, 10}, {20, 20}, false, "touching at an end, in line"},
        {{0, 0}, {10, 10}, {0, 5}, {10, 15}, false, "parallel"},
        {{0, 0}, {10, 10}, {11, 0}, {20, 20}, false, "no x overlap"},
        {{0, 0}, {10, 5}, {0, 5}, {10, 10}, false, "level in y: one above the other"},
        {{0, 0}, {10, 10}, {8, 0}, {9, 5}, false, "beside, within the box"},
        {{lo, lo}, {hi, hi}, {lo, hi}, {hi, lo}, true, "an X across 2^31: unsigned"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentsCross(c.a, c.b, c.c, c.d), c.cross) << c.what;
    }
}

// Four distinct x, four distinct y and no three points in line: then the rule equals the exact
// orientation test, with the small products in 32 bits and the large ones in doubles.
TEST(SegmentsCross, GeneralPositionEqualsTheOrientationTest) {
    std::mt19937 random(20261228u);
    for (const std::uint32_t range : {60000u, 1u << 24}) {
        std::uniform_int_distribution<std::uint32_t> coordinate(0, range - 1);
        int checked = 0;
        int crossing = 0;
        while (checked < 4000) {
            std::array<Position, 4> p;
            for (Position& q : p) q = {coordinate(random), coordinate(random)};
            bool general = true;
            for (int i = 0; i < 4; ++i) {
                for (int j = i + 1; j < 4; ++j) {
                    general = general && p[i].x != p[j].x && p[i].y != p[j].y;
                }
            }
            for (int skip = 0; skip < 4 && general; ++skip) {
                std::array<Position, 3> t;
                for (int i = 0, k = 0; i < 4; ++i) {
                    if (i != skip) t[k++] = p[i];
                }
                general = velmo::testsupport::orientation(t[0], t[1], t[2]) != 0;
            }
            if (!general) continue;
            ++checked;
            const bool expected = velmo::testsupport::segmentsCrossExactly(p[0], p[1], p[2], p[3]);
            crossing += expected ? 1 : 0;
            ASSERT_EQ(segmentsCross(p[0], p[1], p[2], p[3]), expected)
                << p[0].x << "," << p[0].y << " " << p[1].x << "," << p[1].y << " / " << p[2].x << ","
                << p[2].y << " " << p[3].x << "," << p[3].y;
        }
        // Both outcomes occur often enough for the comparison to mean something.
        EXPECT_GT(crossing, 400);
        EXPECT_LT(crossing, 3600);
    }
}

}  // namespace
}  // namespace com::kest::quor::routing
