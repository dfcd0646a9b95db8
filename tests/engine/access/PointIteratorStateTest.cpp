// The point iterators' starting state, the spacing and stride rules and the stated record length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/access/PointIterator.h"

namespace {

using namespace com::kest::quor::access;

TEST(PointIterators, ConstructedState) {
    EdgeCursor edges;
    EdgePointIterator e(&edges);
    EXPECT_EQ(e.cursor, &edges);
    EXPECT_EQ(e.mode, 3);
    EXPECT_EQ(e.position, Position::invalid);
    EXPECT_EQ(e.index, 0);
    EXPECT_FALSE(e.clip.init());
    EXPECT_EQ(e.clip.min(), Position::invalid);
    EXPECT_EQ(e.minSpacing, 0u);
    EXPECT_EQ(e.atEnd + e.skipped + e.valid, 0);
    EXPECT_EQ(e.endPosition, Position::invalid);
    EXPECT_EQ(e.pending, Position::invalid);
    EXPECT_EQ(e.anchor, Position::invalid);
    EXPECT_TRUE(e.reversed.empty());
    EXPECT_EQ(e.partStride, 0u);
    AreaCursor areas;
    AreaPointIterator a(&areas);
    EXPECT_EQ(a.cursor, &areas);
    EXPECT_EQ(a.current, Position::invalid);
    EXPECT_EQ(a.ringStart, Position::invalid);
    EXPECT_EQ(a.stride, 0u);
}

TEST(PointIterators, SpacingDistances) {
    // Hand-worked: trunc(m / 40034194.83063774 * 4294967295) units, halved while above 11585,
    // squared, with the halvings << 27.
    const struct {
        double meters;
        PackedDistance edge;
        PackedDistance area;
    } cases[] = {
        {0.0, 0, 0},
        {0.5, 2809, 2809},                              // 53 units
        {100.0, 115089984, 115089984},                  // 10728 units
        {1000.0, 6705u * 6705u | 4u << 27, 6705u * 6705u | 4u << 27},  // 107282 units, 4 halvings
        {-0.5, 0, 0},
        {-1.0, 0, 0},  // not below -1.0: no thinning
        {-2.0, 0, 0xFFFFFFFFu},  // ring starts only
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spacingDistance(c.meters), c.edge) << c.meters;
        EXPECT_EQ(AreaPointIterator::areaSpacing(c.meters), c.area) << c.meters;
    }
    PointIterator p;
    const BoundingBoxRegion r = BoundingBoxRegion::withCorners(true, Position{10, 20}, Position{30, 40});
    p.setClipAndSpacing(r, 100.0);
    EXPECT_TRUE(p.clip.init());
    EXPECT_EQ(p.clip.min(), (Position{10, 20}));
    EXPECT_EQ(p.clip.max(), (Position{30, 40}));
    EXPECT_EQ(p.minSpacing, 115089984u);
    p.setClipAndSpacing(BoundingBoxRegion(), 0.0);
    EXPECT_FALSE(p.clip.init());
    EXPECT_EQ(p.minSpacing, 0u);
}

TEST(PointIterators, IdStrides) {
    const struct {
        std::uint32_t t;
        std::uint32_t stride;
    } cases[] = {
        {0, 1u << 30},            // 2^(30 - floor(log2 1))
        {1, 1u << 29},            // t + 1 = 2: bit length 2
        {2, 1u << 29},
        {3, 1u << 28},
        {(1u << 20) - 1, 1024},   // t + 1 = 2^20: bit length 21
        {1u << 20, 1024},
        {0x7FFFFFFEu, 1},         // t + 1 = 2^31 - 1: bit length 31
        {0x7FFFFFFFu, 1},         // exponent -1
        {0xFFFFFFFEu, 1},
        {0xFFFFFFFFu, 1u << 31},  // t + 1 wraps
    };
    for (const auto& c : cases) EXPECT_EQ(pointIdStride(c.t), c.stride) << c.t;
}

TEST(PointIterators, RecordLengthWithoutFieldsIsNeverBelowASpacing) {
    EdgeCursor edges;
    EdgePointIterator e(&edges);
    edges.lengthDimension = -1;
    edges.lengthValue = 5;
    EXPECT_EQ(e.recordLength(), 0xFFFFFFFFu);
    edges.lengthDimension = 0;
    edges.lengthValue = -1;
    EXPECT_EQ(e.recordLength(), 0xFFFFFFFFu);
    EdgePointIterator alone;
    EXPECT_EQ(alone.recordLength(), 0xFFFFFFFFu);
}

}  // namespace
