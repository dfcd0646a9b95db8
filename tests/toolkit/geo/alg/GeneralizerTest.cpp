#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/GeometryFixtures.h"
#include "support/GeometrySamples.h"
#include "support/OutputDigest.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/Generalizer.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::alg::Generalizer;
using velmo::test::geo::geometryOf;
using velmo::test::geo::Typed;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;

namespace {

using Method = std::function<void(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol)>;

BoundingRegionPtr regionOf(const std::vector<std::vector<double>>& boxes) {
    const BoundingRegionPtr region(new BoundingRegion());
    for (const auto& b : boxes) region->add(b[0], b[1], b[2], b[3]);
    return region;
}

Method plain() {
    return [](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol) {
        Generalizer::generalize(src, dst, tol);
    };
}

Method boxed(double x, double y, double width, double height) {
    const BoundingBoxPtr box(new BoundingBox(x, y, width, height));
    return [box](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol) {
        Generalizer::generalize(src, dst, tol, box);
    };
}

Method regional(const BoundingRegionPtr& region) {
    return [region](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol) {
        Generalizer::generalize(src, dst, tol, region);
    };
}

TypedPoints generalized(const Method& method, const TypedPoints& source, double tol) {
    const DoubleGeometryPtr dst(new DoubleGeometry());
    method(geometryOf(source), dst, tol);
    return typedOf(dst);
}

struct Example {
    std::string name;
    Method method;
    TypedPoints source;
    double tol;
    TypedPoints expected;
};

}  // namespace

// Worked out by hand from the rules of each method.
TEST(GeneralizerTest, Examples) {
    const TypedPoints shortLine = {{2, 0, 0}, {5, 0.1, 0.1}, {5, 0.2, -0.1}, {5, 0.3, 0}};
    const TypedPoints shortKept = {{2, 0, 0}, {5, 0.3, 0}};
    const TypedPoints withControls = {{2, 0, 0}, {6, 0.1, 0}, {6, 0.2, 0.1}, {5, 0.3, 0}, {5, 0.35, 0.05}, {5, 0.4, 0}};
    const TypedPoints controlsKept = {{2, 0, 0}, {6, 0.1, 0}, {6, 0.2, 0.1}, {5, 0.4, 0}};
    const TypedPoints jump = {{2, 0, 0}, {5, 0.1, 0}, {5, 0.2, 0}, {5, 10, 0}, {5, 11, 0}};
    const TypedPoints jumpKept = {{2, 0, 0}, {5, 0.2, 0}, {5, 10, 0}, {5, 11, 0}};
    const BoundingRegionPtr wide = regionOf({{-100, -100, 200, 200}, {500, 500, 1, 1}});
    const BoundingRegionPtr twoBoxes = regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    const std::vector<Example> examples = {
        {"plain: three vertices near the first", plain(), shortLine, 0.5, shortKept},
        {"box: three vertices near the first", boxed(-100, -100, 200, 200), shortLine, 0.5, shortKept},
        {"region: three vertices near the first", regional(wide), shortLine, 0.5, shortKept},
        // Each dropped repetition comes back once before the next distinct point (the dropped
        // vertex before a jump stays); only the repetition at the run's end survives as itself.
        {"plain: tolerance 0",
         plain(),
         {{2, 0, 0}, {5, 1, 0}, {5, 1, 0}, {5, 1, 0}, {5, 2, 0}, {5, 2, 0}},
         0,
         {{2, 0, 0}, {5, 1, 0}, {5, 1, 0}, {5, 2, 0}, {5, 2, 0}}},
        {"plain: a jump after dropped points", plain(), jump, 1, jumpKept},
        {"box: a jump after dropped points", boxed(-100, -100, 200, 200), jump, 1, jumpKept},
        // (0.2, 0) is significant as its next point is far; inside a box, it stays.
        {"region: a jump after dropped points", regional(wide), jump, 1, jumpKept},
        // The first vertex right of the box stays, since the last kept one was inside; of the
        // stretch beyond the right side only its last vertex follows.
        {"box: ten vertices right of the box",
         boxed(0, 0, 10, 10),
         {{2, 2, 5},
          {5, 5, 5},
          {5, 8, 5},
          {5, 11, 5},
          {5, 12, 6},
          {5, 13, 5},
          {5, 14, 6},
          {5, 15, 5},
          {5, 16, 6},
          {5, 17, 5},
          {5, 18, 6},
          {5, 19, 5},
          {5, 20, 6},
          {5, 8, 6},
          {5, 5, 6},
          {5, 2, 6}},
         0.5,
         {{2, 2, 5}, {5, 5, 5}, {5, 8, 5}, {5, 11, 5}, {5, 20, 6}, {5, 8, 6}, {5, 5, 6}, {5, 2, 6}}},
        // (5.2, 5.1) is insignificant; (5.4, 5) and (28, 7) are significant and inside a box;
        // (26, 41) is significant but outside both and crosses no edge line from (25, 40);
        // (28, 42) is the last significant point before the crossing back to (27, 5).
        {"region: two boxes",
         regional(twoBoxes),
         {{2, 1, 5},
          {5, 5, 5},
          {5, 5.2, 5.1},
          {5, 5.4, 5},
          {5, 25, 5},
          {5, 25, 40},
          {5, 26, 41},
          {5, 28, 42},
          {5, 27, 5},
          {5, 28, 7},
          {5, 29, 6}},
         0.5,
         {{2, 1, 5}, {5, 5, 5}, {5, 5.4, 5}, {5, 25, 5}, {5, 25, 40}, {5, 28, 42}, {5, 27, 5}, {5, 28, 7}, {5, 29, 6}}},
        {"plain: control points stay", plain(), withControls, 1, controlsKept},
        {"box: control points stay", boxed(-10, -10, 20, 20), withControls, 1, controlsKept},
        {"region: control points stay", regional(wide), withControls, 1, controlsKept},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(generalized(e.method, e.source, e.tol), e.expected);
    }
}

// A part starting at NaN: the start counts as the point last written, so the crossing vertex
// after it does not write the start a second time (which ran past the destination's room).
TEST(GeneralizerTest, RegionPartStartingAtNaNWritesEachPointOnce) {
    const double nan = std::nan("");
    const TypedPoints out = generalized(regional(regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}})), {{2, nan, nan}, {5, 5, 5}, {5, 6, 6}}, 0.5);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, 2);
    EXPECT_TRUE(std::isnan(out[0].x) && std::isnan(out[0].y));
    EXPECT_EQ(out[1], (Typed{5, 5, 5}));
    EXPECT_EQ(out[2], (Typed{5, 6, 6}));
}

// Twelve boxes in a row; the decisive points lie in or at the last one, past where a fixed
// table of ten would end. (223, 5) and (225, 6) are inside the twelfth box only, (233, 7) is
// across its right edge line from (225, 6), (236, 7.2) is significant but outside every box and
// crosses nothing, and (238, 7.4) is the last significant point at the run's end.
TEST(GeneralizerTest, RegionOfTwelveBoxes) {
    std::vector<std::vector<double>> boxes;
    for (std::int32_t k = 0; k < 12; ++k) boxes.push_back({20.0 * k, 0, 10, 10});
    const BoundingRegionPtr region = regionOf(boxes);
    ASSERT_EQ(region->getSize(), 12);
    EXPECT_EQ(generalized(regional(region),
                          {{2, 221, 5}, {5, 223, 5}, {5, 225, 6}, {5, 233, 7}, {5, 236, 7.2}, {5, 238, 7.4}, {5, 239, 6}},
                          0.5),
              (TypedPoints{{2, 221, 5}, {5, 223, 5}, {5, 225, 6}, {5, 233, 7}, {5, 238, 7.4}, {5, 239, 6}}));
}

TEST(GeneralizerTest, NullBoxOrRegionIsThePlainMethodAndOneBoxTheBoxMethod) {
    velmo::test::geo::SampleRandom random(0x6E4E);
    TypedPoints line = {{2, 5, 5}};
    for (std::int32_t i = 0; i < 60; ++i) line.push_back({5, random.uniform(-10, 20), random.uniform(-10, 20)});
    EXPECT_EQ(generalized(boxed(0, 0, 10, 10), line, 0.5), generalized(regional(regionOf({{0, 0, 10, 10}})), line, 0.5));
    EXPECT_NE(generalized(boxed(0, 0, 10, 10), line, 0.5), generalized(plain(), line, 0.5));
    const auto nullBox = [](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol) {
        Generalizer::generalize(src, dst, tol, BoundingBoxPtr());
    };
    const auto nullRegion = [](const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol) {
        Generalizer::generalize(src, dst, tol, BoundingRegionPtr());
    };
    EXPECT_EQ(generalized(nullBox, line, 0.5), generalized(plain(), line, 0.5));
    EXPECT_EQ(generalized(nullRegion, line, 0.5), generalized(plain(), line, 0.5));
}

namespace {

// Parts of every kind: single points, lines and areas with holes whose runs carry curve pieces,
// walking in steps of up to 1.5 so that a tolerance of 1 drops some vertices and keeps others.
TypedPoints seededParts(std::uint64_t seed) {
    velmo::test::geo::SampleRandom random(seed);
    TypedPoints points;
    double px = 5;
    double py = 5;
    const auto step = [&] {
        px += random.uniform(-1.5, 1.5);
        py += random.uniform(-1.5, 1.5);
    };
    for (std::int32_t part = 0; part < 40; ++part) {
        const std::int32_t kind = random.between(1, 4);
        step();
        points.push_back({kind, px, py});
        if (kind == DoubleGeometry::KIND_POINT) continue;
        const std::int32_t run = random.between(0, 30);
        for (std::int32_t i = 0; i < run; ++i) {
            step();
            const bool control = random.between(0, 9) == 0;
            points.push_back({control ? DoubleGeometry::KIND_CONTROL : DoubleGeometry::KIND_CONTINUE, px, py});
            if (control) {
                step();
                points.push_back({DoubleGeometry::KIND_CONTINUE, px, py});
            }
        }
    }
    return points;
}

bool within(const Typed& a, const Typed& b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

}  // namespace

// Whatever the method: the result is a subsequence of the source with the kinds kept, every
// point of a kind other than 5 and every run end stays, and generalising in place gives the same.
// The plain method drops only vertices within the tolerance of the last vertex kept before them.
TEST(GeneralizerTest, PropertiesOverSeededParts) {
    const double tol = 1.0;
    const std::vector<std::pair<std::string, Method>> methods = {
        {"plain", plain()},
        {"box", boxed(0, 0, 10, 10)},
        {"region", regional(regionOf({{0, 0, 10, 10}, {-12, 3, 6, 6}, {4, -15, 8, 5}}))},
    };
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const TypedPoints source = seededParts(seed);
        for (const auto& [name, method] : methods) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            const TypedPoints result = generalized(method, source, tol);
            std::vector<bool> kept(source.size(), false);
            std::size_t at = 0;
            for (const Typed& p : result) {
                while (at < source.size() && !(source[at] == p)) ++at;
                ASSERT_LT(at, source.size()) << "not in order in the source: " << p;
                kept[at++] = true;
            }
            std::size_t lastKept = 0;
            for (std::size_t i = 0; i < source.size(); ++i) {
                const bool runEnd = i + 1 == source.size() || source[i + 1].kind != DoubleGeometry::KIND_CONTINUE;
                if (source[i].kind != DoubleGeometry::KIND_CONTINUE || runEnd) {
                    EXPECT_TRUE(kept[i]) << i << ": " << source[i];
                }
                if (name == "plain" && !kept[i]) {
                    EXPECT_TRUE(within(source[i], source[lastKept], tol)) << i << " after " << lastKept;
                }
                if (kept[i]) lastKept = i;
            }
            EXPECT_LT(result.size(), source.size());

            const DoubleGeometryPtr inPlace = geometryOf(source);
            method(inPlace, inPlace, tol);
            EXPECT_EQ(typedOf(inPlace), result);
        }
    }
}

TEST(GeneralizerTest, AnotherDestinationIsGrownToTheSourceAndReplaced) {
    const DoubleGeometryPtr src = geometryOf({{2, 0, 0}, {5, 5, 0}, {5, 10, 0}});
    const DoubleGeometryPtr dst = geometryOf({{1, 7, 7}});
    Generalizer::generalize(src, dst, 1);
    EXPECT_EQ(typedOf(dst), typedOf(src));
    EXPECT_GE(dst->x->length, 3);
    EXPECT_NE(dst->x.get(), src->x.get());

    const DoubleGeometryPtr empty(new DoubleGeometry());
    Generalizer::generalize(empty, dst, 1);
    EXPECT_EQ(dst->size, 0);
}

namespace {

// Parts of every kind, also unknown ones, with runs of 0 to 40 vertices walking in steps of up to
// 1.5 (sometimes none, so exact repetitions occur) and now and then a NaN or an infinite
// coordinate; some parts start with a vertex of kind 5, as after a cut.
TypedPoints recordedParts(std::uint64_t seed) {
    velmo::test::geo::SampleRandom random(seed);
    const double odd[] = {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    TypedPoints points;
    double px = 5;
    double py = 5;
    const auto vertex = [&](std::int32_t kind) {
        const std::int32_t roll = random.between(0, 99);
        if (roll >= 10) {
            px += random.uniform(-1.5, 1.5);
            py += random.uniform(-1.5, 1.5);
        }
        double vx = px;
        double vy = py;
        if (roll == 0) vx = odd[random.between(0, 2)];
        if (roll == 1) vy = odd[random.between(0, 2)];
        points.push_back({kind, vx, vy});
    };
    for (std::int32_t part = 0; part < 60; ++part) {
        const std::int32_t start = random.between(0, 12);
        vertex(start <= 7 ? start : (start <= 10 ? DoubleGeometry::KIND_LINE : DoubleGeometry::KIND_CONTINUE));
        if (start == DoubleGeometry::KIND_POINT) continue;
        const std::int32_t run = random.between(0, 40);
        for (std::int32_t i = 0; i < run; ++i) vertex(random.between(0, 11) == 0 ? DoubleGeometry::KIND_CONTROL : DoubleGeometry::KIND_CONTINUE);
    }
    return points;
}

}  // namespace

// The outputs over seeded parts, to the last bit and in place as into another geometry, as they
// were before the vertex loops were made faster (digests of the whole outputs, made once).
TEST(GeneralizerTest, SeededOutputsAsRecorded) {
    std::vector<std::vector<double>> twelve;
    for (std::int32_t k = 0; k < 12; ++k) twelve.push_back({-30.0 + 6 * k, -3.0 * (k % 3), 4, 9});
    const std::vector<std::pair<std::string, Method>> methods = {
        {"plain", plain()},
        {"box", boxed(0, 0, 10, 10)},
        {"box far off", boxed(100, -40, 5, 5)},
        {"region of two", regional(regionOf({{0, 0, 10, 10}, {-12, 3, 6, 6}}))},
        {"region of three", regional(regionOf({{0, 0, 10, 10}, {-12, 3, 6, 6}, {4, -15, 8, 5}}))},
        {"region of twelve", regional(regionOf(twelve))},
    };
    const double tolerances[] = {0, 0.4, 1, 2.5, -1, std::nan("")};
    const std::vector<std::pair<std::string, std::string>> recorded = {
        {"plain", "5faa5a282d253324"},
        {"box", "72f80af495c40410"},
        {"box far off", "72a61cee02cdec06"},
        {"region of two", "4c403b3eb9bcae5e"},
        {"region of three", "edde77de24d4d93a"},
        {"region of twelve", "506b8f5a59de9f4e"},
    };
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const auto& [name, method] = methods[m];
        SCOPED_TRACE(name);
        velmo::test::OutputDigest digest;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const TypedPoints source = recordedParts(seed);
            for (const double tol : tolerances) {
                const DoubleGeometryPtr dst(new DoubleGeometry());
                method(geometryOf(source), dst, tol);
                digest.add(dst);
                const DoubleGeometryPtr inPlace = geometryOf(source);
                method(inPlace, inPlace, tol);
                digest.add(inPlace);
            }
        }
        EXPECT_EQ(recorded[m].first, name);
        EXPECT_EQ(digest.hex(), recorded[m].second);
    }
}
