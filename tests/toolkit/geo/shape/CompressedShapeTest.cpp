#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/Failures.h"
#include "support/GeometrySamples.h"
#include "support/OutputDigest.h"
#include "support/SmdWriter.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::shape::CompressedShape;
using com::kest::map::tarnel::geo::shape::CompressedShapePtr;
using com::kest::map::tarnel::geo::shape::DoublePointBufferShape;
using com::kest::map::tarnel::geo::shape::DoublePointBufferShapePtr;
using velmo::test::failureOf;
using Bytes = std::vector<std::uint8_t>;

struct Point {
    std::int32_t kind;
    double x;
    double y;
};

DoubleGeometryPtr geometryOf(const std::vector<Point>& points) {
    DoubleGeometryPtr g(new DoubleGeometry());
    for (const Point& p : points) g->addPoint(p.kind, p.x, p.y);
    return g;
}

std::vector<Point> pointsOf(const DoubleGeometryPtr& g) {
    std::vector<Point> out;
    for (std::int32_t i = 0; i < g->size; ++i) out.push_back({g->kinds->data[i], g->x->data[i], g->y->data[i]});
    return out;
}

Bytes bytesOf(const CompressedShapePtr& s) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(s->data->data);
    return Bytes(b, b + s->getSize());
}

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].x, expected[i].x);
        EXPECT_EQ(actual[i].y, expected[i].y);
    }
}

std::vector<Point> decoded(const CompressedShapePtr& s) {
    DoubleGeometryPtr out(new DoubleGeometry());
    s->getGeometry(out);
    return pointsOf(out);
}

BoundingBox boxOf(const CompressedShapePtr& s) {
    BoundingBoxPtr box(new BoundingBox());
    s->getBoundingBox(box);
    return *box;
}

TEST(CompressedShapeTest, ALineOfThreePointsByteForByte) {
    const CompressedShapePtr s(new CompressedShape(1.0, geometryOf({{2, 0, 0}, {5, 1, 0}, {5, 1, 1}})));
    // Header, first point with its kind, the run of two kind-5 points with the second point's
    // deltas, the third point's deltas.
    const Bytes expected{0x00, 0x00, 0x01, 0x01, 0x03, 0x02, 0x00, 0x00, 0x85, 0x02, 0x02, 0x00, 0x00, 0x02};
    EXPECT_EQ(bytesOf(s), expected);
    EXPECT_EQ(s->position, s->getSize());
    EXPECT_EQ(s->capacity(), s->getSize());
    // The writer's primitives give the same bytes.
    velmo::test::SmdWriter w;
    w.zigzag(0).zigzag(0).varint(1).varint(1).varint(3).raw({0x02}).zigzag(0).zigzag(0).raw({0x85}).varint(2);
    w.zigzag(1).zigzag(0).zigzag(0).zigzag(1);
    EXPECT_EQ(w.bytes(), expected);
    expectPoints(decoded(s), {{2, 0, 0}, {5, 1, 0}, {5, 1, 1}});
    // Twice the same.
    expectPoints(decoded(s), {{2, 0, 0}, {5, 1, 0}, {5, 1, 1}});
    const BoundingBox box = boxOf(s);
    EXPECT_EQ(box.x, 0.0);
    EXPECT_EQ(box.y, 0.0);
    EXPECT_EQ(box.width, 2.0);
    EXPECT_EQ(box.height, 2.0);
    EXPECT_EQ(s->isDoubleGeometry(), 0);
}

TEST(CompressedShapeTest, QuantisesTowardZeroAndBoxesTheWholeLastStep) {
    struct Case {
        double precision;
        std::vector<Point> in;
        std::vector<Point> out;
        double boxX, boxY, boxWidth, boxHeight;
    };
    const Case cases[] = {
        // 0.75 / 0.5 = 1.5, toward zero 1.
        {0.5, {{1, 0.75, 0}}, {{1, 0.5, 0}}, 0.5, 0, 0.5, 0.5},
        {1.0, {{1, -1.5, 0}}, {{1, -1.0, 0}}, -1, 0, 1, 1},
        // All x negative: the right edge is one step right of the largest x, -3, not 0.
        {1.0, {{2, -5.5, 2}, {5, -3.2, 7.9}}, {{2, -5, 2}, {5, -3, 7}}, -5, 2, 3, 6},
        {0.25, {{3, 1, 1}, {5, 2, 1}, {5, 2, 2}, {4, 1.3, 1.3}}, {{3, 1, 1}, {5, 2, 1}, {5, 2, 2}, {4, 1.25, 1.25}}, 1, 1,
         1.25, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        const CompressedShapePtr s(new CompressedShape(c.precision, geometryOf(c.in)));
        expectPoints(decoded(s), c.out);
        const BoundingBox box = boxOf(s);
        EXPECT_EQ(box.x, c.boxX);
        EXPECT_EQ(box.y, c.boxY);
        EXPECT_EQ(box.width, c.boxWidth);
        EXPECT_EQ(box.height, c.boxHeight);
    }
}

TEST(CompressedShapeTest, PointBufferShapesByType) {
    struct Case {
        std::int8_t type;
        std::int32_t points;
        Bytes kindBytes;  // after the header and the first point's deltas, then per the rest
        std::vector<std::int32_t> kinds;
    };
    // Points (i, 0): first deltas 00 00, each next 02 00.
    const Case cases[] = {
        {3, 4, {0x03, 0x00, 0x00, 0x85, 0x03, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00}, {3, 5, 5, 5}},
        {3, 1, {0x03, 0x00, 0x00}, {3}},
        {2, 2, {0x02, 0x00, 0x00, 0x85, 0x01, 0x02, 0x00}, {2, 5}},
        // Separate points stay separate: one run of kind 1.
        {1, 3, {0x81, 0x03, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00}, {1, 1, 1}},
        {1, 1, {0x01, 0x00, 0x00}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.type} << " x " << c.points);
        DoublePointBufferShapePtr shape(new DoublePointBufferShape(c.type));
        for (std::int32_t i = 0; i < c.points; ++i) shape->addPoint(i, 0);
        const CompressedShapePtr s(new CompressedShape());
        s->set(1.0, shape);
        Bytes expected{0x00, 0x00, static_cast<std::uint8_t>(c.points - 1), 0x00, static_cast<std::uint8_t>(c.points)};
        expected.insert(expected.end(), c.kindBytes.begin(), c.kindBytes.end());
        EXPECT_EQ(bytesOf(s), expected);
        // The kinds the shape itself hands out.
        DoubleGeometryPtr own(new DoubleGeometry());
        shape->getGeometry(own);
        const std::vector<Point> points = decoded(s);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.points));
        for (std::int32_t i = 0; i < c.points; ++i) {
            EXPECT_EQ(points[static_cast<std::size_t>(i)].kind, c.kinds[static_cast<std::size_t>(i)]);
            EXPECT_EQ(own->kinds->data[i], c.kinds[static_cast<std::size_t>(i)]);
            EXPECT_EQ(points[static_cast<std::size_t>(i)].x, i);
        }
    }
}

TEST(CompressedShapeTest, NoPointsMakeTheEmptyHeader) {
    const CompressedShapePtr s(new CompressedShape(1.0, DoubleGeometryPtr(new DoubleGeometry())));
    EXPECT_EQ(bytesOf(s), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_TRUE(decoded(s).empty());
    EXPECT_TRUE(boxOf(s).isEmpty());
    // A new shape holds no bytes yet and decodes the same.
    const CompressedShapePtr fresh(new CompressedShape());
    EXPECT_TRUE(decoded(fresh).empty());
    EXPECT_TRUE(boxOf(fresh).isEmpty());
}

TEST(CompressedShapeTest, RefusesWhatTheCodingCannotHoldAndKeepsItsContent) {
    struct Case {
        const char* name;
        double precision;
        std::vector<Point> points;
    };
    const Case cases[] = {
        // 170 / 1e-7 = 1.7e9 steps.
        {"longitude 170 in 1e-7 degrees", 1e-7, {{1, 170.0, 45.0}}},
        {"beyond the int range", 1e-9, {{1, 170.0, 45.0}}},
        {"a delta of 2^30", 1.0, {{2, -536870912, 0}, {5, 536870912, 0}}},
        {"the lowest step minus one", 1.0, {{1, -1073741825, 0}}},
        {"precision 0", 0.0, {{1, 1, 1}}},
        {"negative precision", -1.0, {{1, 1, 1}}},
        {"NaN precision", NAN, {{1, 1, 1}}},
        {"infinite precision", INFINITY, {{1, 1, 1}}},
        {"a kind with the run bit", 1.0, {{-1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompressedShapePtr s(new CompressedShape(0.5, geometryOf({{2, 1, 2}, {5, 3, 4}})));
        const Bytes before = bytesOf(s);
        EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { s->set(c.precision, geometryOf(c.points)); }),
                  "shape out of range for compression");
        EXPECT_EQ(bytesOf(s), before);
        EXPECT_EQ(s->precision, 0.5);
        expectPoints(decoded(s), {{2, 1, 2}, {5, 3, 4}});
    }
    // The extremes themselves fit: a delta of 2^30 - 1 and the ends of the step range.
    const CompressedShapePtr edge(new CompressedShape(1.0, geometryOf({{2, -1073741824, 1073741823}, {5, -1, 0}})));
    expectPoints(decoded(edge), {{2, -1073741824, 1073741823}, {5, -1, 0}});
}

TEST(CompressedShapeTest, CopiesShareTheBytes) {
    const CompressedShapePtr s(new CompressedShape(2.0, geometryOf({{1, 4, 6}})));
    const CompressedShapePtr copy(lang::ObjectPtr(s->newCopy()));
    EXPECT_EQ(copy->data.get(), s->data.get());
    EXPECT_EQ(copy->precision, 2.0);
    expectPoints(decoded(copy), {{1, 4, 6}});
}

// Random geometries of mixed kinds and precisions, against the quantisation worked out here.
TEST(CompressedShapeTest, RandomGeometriesComeBackQuantised) {
    std::mt19937 random(1152);
    const double precisions[] = {1.0, 0.5, 0.01, 1e-7, 3.0};
    std::uniform_int_distribution<int> count(0, 60);
    std::uniform_int_distribution<int> kind(0, 6);
    std::uniform_int_distribution<int> runLength(1, 9);
    for (int g = 0; g < 1000; ++g) {
        const double precision = precisions[g % 5];
        // Deltas of up to twice the extent stay within 2^30 steps.
        const double extent = precision == 1e-7 ? 50.0 : 100000.0 * precision;
        std::uniform_real_distribution<double> coordinate(-extent, extent);
        std::vector<Point> in;
        const int n = count(random);
        while (static_cast<int>(in.size()) < n) {
            const int k = kind(random);
            for (int r = runLength(random); r > 0 && static_cast<int>(in.size()) < n; --r) {
                in.push_back({k, coordinate(random), coordinate(random)});
            }
        }
        std::vector<Point> expected;
        for (const Point& p : in) {
            expected.push_back({p.kind, std::trunc(p.x * (1.0 / precision)) * precision,
                                std::trunc(p.y * (1.0 / precision)) * precision});
        }
        SCOPED_TRACE(g);
        const CompressedShapePtr s(new CompressedShape(precision, geometryOf(in)));
        expectPoints(decoded(s), expected);
    }
}

}  // namespace

// Decoded geometries over seeded shapes, to the last bit, as they were before the decoding loop
// was made faster (a digest of every kind and coordinate, made once): kinds in runs of one or
// many, points far apart and close together, precisions fine and coarse, into a new geometry and
// into one that holds more points already.
TEST(CompressedShapeTest, SeededGeometriesAsRecorded) {
    velmo::test::geo::SampleRandom random(0x5A1);
    velmo::test::OutputDigest digest;
    const double precisions[] = {1e-6, 0.37, 5, 1e-3};
    const DoubleGeometryPtr reused(new DoubleGeometry());
    for (std::int32_t n = 0; n < 300; ++n) {
        const DoubleGeometryPtr g(new DoubleGeometry());
        double px = random.uniform(-50, 50);
        double py = random.uniform(-50, 50);
        const double step = n % 3 == 0 ? 40 : (n % 3 == 1 ? 0.01 : 1e-5);
        for (std::int32_t part = random.between(0, 6); part > 0; --part) {
            const std::int32_t kind = random.between(1, 4);
            const std::int32_t count = random.between(1, 90);
            for (std::int32_t i = 0; i < count; ++i) {
                const std::int32_t k = i == 0 ? kind : (random.between(0, 15) == 0 ? random.between(0, 127) : 5);
                px += random.uniform(-step, step);
                py += random.uniform(-step, step);
                g->addPoint(k, px, py);
            }
        }
        const CompressedShapePtr s(new CompressedShape(precisions[n % 4], g));
        const DoubleGeometryPtr fresh(new DoubleGeometry());
        s->getGeometry(fresh);
        digest.add(fresh);
        s->getGeometry(reused);
        digest.add(reused);
        const BoundingBoxPtr box(new BoundingBox());
        s->getBoundingBox(box);
        digest.add(box->x);
        digest.add(box->y);
        digest.add(box->width);
        digest.add(box->height);
    }
    EXPECT_EQ(digest.hex(), "7d877373ec48d361");
}
