#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <random>
#include <string>

#include "support/GeometryFixtures.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/PerspectiveMatrix.h"

using com::kest::map::tarnel::geo::AffineMatrix;
using com::kest::map::tarnel::geo::AffineMatrixPtr;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::DoublePointPtr;
using com::kest::map::tarnel::geo::PerspectiveMatrix;
using com::kest::map::tarnel::geo::PerspectiveMatrixPtr;
using velmo::test::failureOf;
using velmo::test::geo::bufferOf;
using velmo::test::geo::Points;
using velmo::test::geo::pointsOf;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

constexpr double kPi = 3.141592653589793;

using Elements = std::array<double, 9>;

Elements elementsOf(const PerspectiveMatrixPtr& m) {
    return {m->m0, m->m1, m->m2, m->m3, m->m4, m->m5, m->m6, m->m7, m->m8};
}

PerspectiveMatrixPtr matrixOf(const Elements& e) {
    const PerspectiveMatrixPtr m(new PerspectiveMatrix());
    m->m0 = e[0];
    m->m1 = e[1];
    m->m2 = e[2];
    m->m3 = e[3];
    m->m4 = e[4];
    m->m5 = e[5];
    m->m6 = e[6];
    m->m7 = e[7];
    m->m8 = e[8];
    return m;
}

void expectNear(const Elements& got, const Elements& expected, double tolerance) {
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(got[i], expected[i], tolerance) << "m" << i;
}

std::pair<double, double> mapped(const PerspectiveMatrixPtr& m, double x, double y) {
    const DoublePointPtr p(new DoublePoint(x, y));
    m->transform(p);
    return {p->x, p->y};
}

const Elements kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A convex quad: corners on a turned ellipse at one angle per quarter, counter-clockwise.
Points convexQuad(std::mt19937& random) {
    std::uniform_real_distribution<double> jitter(-0.6, 0.6), radius(0.5, 20), centre(-50, 50), turn(0, 2 * kPi);
    const double rx = radius(random), ry = radius(random), cx = centre(random), cy = centre(random);
    const double t = turn(random);
    Points quad;
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + jitter(random);
        const double ex = rx * std::cos(a), ey = ry * std::sin(a);
        quad.emplace_back(cx + ex * std::cos(t) - ey * std::sin(t), cy + ex * std::sin(t) + ey * std::cos(t));
    }
    return quad;
}

}  // namespace

TEST(PerspectiveMatrixTest, NewMatrixTextAndValueEquality) {
    const PerspectiveMatrixPtr m(new PerspectiveMatrix());
    EXPECT_TRUE(m->isAffine());
    EXPECT_TRUE(m->equals(PerspectiveMatrixPtr(new PerspectiveMatrix())));
    EXPECT_EQ(text(m), "[1, 0, 0,\n 0, 1, 0,\n 0, 0, 1]");
    EXPECT_FALSE(m->equals(AffineMatrixPtr(new AffineMatrix())));
    EXPECT_FALSE(m->equals(lang::ObjectPtr()));
    const PerspectiveMatrixPtr n = matrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_FALSE(m->equals(n));
    EXPECT_TRUE(PerspectiveMatrixPtr(new PerspectiveMatrix(n))->equals(n));
    EXPECT_TRUE(PerspectiveMatrixPtr(n->clone())->equals(n));
    EXPECT_FALSE(n->isAffine());
    n->setIdentity();
    EXPECT_TRUE(n->equals(m));
    // Each element of the third row decides alone.
    for (int i = 6; i < 9; ++i) {
        Elements e = kIdentity;
        e[static_cast<std::size_t>(i)] += 0.5;
        EXPECT_FALSE(matrixOf(e)->isAffine()) << i;
    }
    const PerspectiveMatrixPtr a(new PerspectiveMatrix());
    a->set(AffineMatrixPtr(new AffineMatrix(1, 2, 3, 4, 5, 6)));
    expectNear(elementsOf(a), {1, 2, 3, 4, 5, 6, 0, 0, 1}, 0);
}

TEST(PerspectiveMatrixTest, InvertAndItsFailure) {
    const PerspectiveMatrixPtr zeroRow = matrixOf({1, 2, 3, 0, 0, 0, 4, 5, 6});
    EXPECT_FALSE(zeroRow->invert());
    expectNear(elementsOf(zeroRow), {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);

    std::mt19937 random(50);
    std::uniform_real_distribution<double> element(-1, 1);
    for (int round = 0; round < 50; ++round) {
        Elements e;
        for (double& v : e) v = element(random);
        // A dominant diagonal keeps the matrices well conditioned.
        e[0] += 4;
        e[4] += 4;
        e[8] += 4;
        const PerspectiveMatrixPtr m = matrixOf(e);
        const PerspectiveMatrixPtr inverse = matrixOf(e);
        ASSERT_TRUE(inverse->invert());
        inverse->concatenate(m);
        expectNear(elementsOf(inverse), kIdentity, 1e-9);
        m->preConcatenate(matrixOf(e));
        ASSERT_TRUE(m->invert());
        m->concatenate(matrixOf(e));
        m->concatenate(matrixOf(e));
        expectNear(elementsOf(m), kIdentity, 1e-9);
    }
}

// By hand: T translates by (1, 0), S scales by 2. T x S scales first, S x T translates first.
TEST(PerspectiveMatrixTest, ConcatenateAndPreConcatenateOrder) {
    const PerspectiveMatrixPtr ts = PerspectiveMatrix::createTranslation(1, 0);
    ts->concatenate(PerspectiveMatrix::createScaling(2, 2));
    EXPECT_EQ(mapped(ts, 1, 1), std::make_pair(3.0, 2.0));
    const PerspectiveMatrixPtr st = PerspectiveMatrix::createTranslation(1, 0);
    st->preConcatenate(PerspectiveMatrix::createScaling(2, 2));
    EXPECT_EQ(mapped(st, 1, 1), std::make_pair(4.0, 2.0));

    // The same with affine operands, and through translate, scale and rotate.
    const PerspectiveMatrixPtr a = PerspectiveMatrix::createTranslation(1, 0);
    a->concatenate(AffineMatrixPtr(new AffineMatrix(2, 0, 0, 0, 2, 0)));
    EXPECT_EQ(mapped(a, 1, 1), std::make_pair(3.0, 2.0));
    const PerspectiveMatrixPtr b = PerspectiveMatrix::createTranslation(1, 0);
    b->preConcatenate(AffineMatrixPtr(new AffineMatrix(2, 0, 0, 0, 2, 0)));
    EXPECT_EQ(mapped(b, 1, 1), std::make_pair(4.0, 2.0));
    const PerspectiveMatrixPtr c(new PerspectiveMatrix());
    c->translate(1, 0);
    c->scale(2, 2);
    c->rotate(kPi / 2);
    const auto [cx, cy] = mapped(c, 1, 0);  // (0, 1), (0, 2), (1, 2)
    EXPECT_NEAR(cx, 1, 1e-15);
    EXPECT_NEAR(cy, 2, 1e-15);

    // Of a perspective matrix, an affine left operand keeps the third row exactly, also where a
    // product with its 0 would give NaN.
    const PerspectiveMatrixPtr p = matrixOf({lang::Double::POSITIVE_INFINITY, 0, 0, 0, 1, 0, 0.25, 0.5, 2});
    p->preConcatenate(AffineMatrixPtr(new AffineMatrix(1, 0, 5, 0, 1, 0)));
    EXPECT_EQ(p->m6, 0.25);
    EXPECT_EQ(p->m7, 0.5);
    EXPECT_EQ(p->m8, 2);
    // A perspective matrix divides: m8 = 2 halves every point.
    EXPECT_EQ(mapped(matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 2}), 3, -4), std::make_pair(1.5, -2.0));
}

TEST(PerspectiveMatrixTest, SquareToQuad) {
    const PerspectiveMatrixPtr m(new PerspectiveMatrix());
    ASSERT_TRUE(m->setSquareToQuad(bufferOf({{0, 0}, {2, 0}, {2, 2}, {0, 2}})));
    expectNear(elementsOf(m), {2, 0, 0, 0, 2, 0, 0, 0, 1}, 0);

    ASSERT_TRUE(m->setSquareToQuad(bufferOf({{0, 0}, {1, 0}, {2, 2}, {0, 1}})));
    expectNear(elementsOf(m), {2.0 / 3, 0, 0, 0, 2.0 / 3, 0, -1.0 / 3, -1.0 / 3, 1}, 1e-15);
    const Points corners = {{1, 0}, {2, 2}, {0, 1}, {0.5, 0.5}};
    const Points sources = {{1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto [x, y] = mapped(m, sources[i].first, sources[i].second);
        EXPECT_NEAR(x, corners[i].first, 1e-15) << i;
        EXPECT_NEAR(y, corners[i].second, 1e-15) << i;
    }
    // Three corners on one line: all elements 0.
    EXPECT_FALSE(m->setSquareToQuad(bufferOf({{0, 0}, {1, 0}, {1, 0}, {0, 1}})));
    expectNear(elementsOf(m), {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
}

TEST(PerspectiveMatrixTest, QuadToQuadMapsCornersOntoCorners) {
    const PerspectiveMatrixPtr m(new PerspectiveMatrix());
    const DoublePointBufferPtr quad = bufferOf({{0, 0}, {3, 1}, {4, 5}, {-1, 2}});
    ASSERT_TRUE(m->setQuadToQuad(quad, quad));
    expectNear(elementsOf(m), kIdentity, 1e-12);

    std::mt19937 random(47);
    for (int round = 0; round < 100; ++round) {
        const Points src = convexQuad(random);
        const Points dst = convexQuad(random);
        SCOPED_TRACE(round);
        ASSERT_TRUE(m->setQuadToQuad(bufferOf(src), bufferOf(dst)));
        for (std::size_t i = 0; i < 4; ++i) {
            const auto [x, y] = mapped(m, src[i].first, src[i].second);
            EXPECT_NEAR(x, dst[i].first, 1e-9);
            EXPECT_NEAR(y, dst[i].second, 1e-9);
        }
    }
}

TEST(PerspectiveMatrixTest, TransformsBoxesAndBufferRanges) {
    const BoundingBoxPtr box(new BoundingBox(0, 0, 2, 1));
    PerspectiveMatrix::createRotation(kPi / 4)->transform(box);
    EXPECT_NEAR(box->x, -1 / std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(box->y, 0, 1e-15);
    EXPECT_NEAR(box->width, 3 / std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(box->height, 3 / std::sqrt(2.0), 1e-15);

    const PerspectiveMatrixPtr shift = PerspectiveMatrix::createTranslation(10, 20);
    const DoublePointBufferPtr b = bufferOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    shift->transform(b, 1, 2);
    EXPECT_EQ(pointsOf(b), (Points{{0, 0}, {11, 21}, {12, 22}, {3, 3}}));
    // The size is not consulted: a range inside the arrays but beyond size is transformed.
    b->size = 1;
    shift->transform(b, 3, 1);
    b->size = 4;
    EXPECT_EQ(b->x->data[3], 13);
    b->size = 2;
    shift->transform(b);
    b->size = 4;
    EXPECT_EQ(pointsOf(b), (Points{{10, 20}, {21, 41}, {12, 22}, {13, 23}}));
    shift->transform(b, 0, 0);
    shift->transform(b, 9, -1);

    // Ranges outside the arrays (capacity 4) are refused before any point changes.
    const Points before = pointsOf(b);
    for (const auto& range : {std::pair{-1, 2}, {3, 2}, {0, 5}, {4, 1}, {1, 0x7fffffff}}) {
        // Named copies: lambdas capture no structured bindings before clang 16.
        const int start = range.first;
        const int count = range.second;
        EXPECT_NE(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { shift->transform(b, start, count); }),
                  "<no exception>")
            << start << ", " << count;
        EXPECT_EQ(pointsOf(b), before);
    }
    b->size = 5;
    EXPECT_NE(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { shift->transform(b); }), "<no exception>");
}

TEST(PerspectiveMatrixTest, FailuresAndShortBuffersLeaveTheMatrix) {
    const Elements e = {2, 0, 1, 0, 3, 1, 0.5, 0, 1};
    const PerspectiveMatrixPtr m = matrixOf(e);
    const DoublePointBufferPtr three = bufferOf({{0, 0}, {1, 0}, {1, 1}});
    const DoublePointBufferPtr square = bufferOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_FALSE(m->setSquareToQuad(three));
    EXPECT_FALSE(m->setQuadToQuad(three, square));
    EXPECT_FALSE(m->setQuadToQuad(square, three));
    EXPECT_FALSE(m->setQuadToQuad(square, DoublePointBufferPtr(new com::kest::map::tarnel::geo::DoublePointBuffer())));
    // A degenerate source quad fails in the first step and leaves the matrix too.
    EXPECT_FALSE(m->setQuadToQuad(bufferOf({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), square));
    expectNear(elementsOf(m), e, 0);
    // A degenerate destination fails in the third step: all zeros.
    EXPECT_FALSE(m->setQuadToQuad(square, bufferOf({{0, 0}, {1, 0}, {1, 0}, {0, 1}})));
    expectNear(elementsOf(m), {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);

    const PerspectiveMatrixPtr f = matrixOf(e);
    const auto pt = [](double x, double y) { return DoublePointPtr(new DoublePoint(x, y)); };
    EXPECT_FALSE(f->setFromPoints(pt(0, 0), pt(1, 1), pt(1, 1), pt(2, 5), pt(2, 2), pt(0, 3)));
    expectNear(elementsOf(f), e, 0);
    EXPECT_TRUE(f->setFromPoints(pt(0, 0), pt(10, 20), pt(1, 0), pt(12, 20), pt(0, 1), pt(10, 23)));
    expectNear(elementsOf(f), {2, 0, 10, 0, 3, 20, 0, 0, 1}, 0);
}
