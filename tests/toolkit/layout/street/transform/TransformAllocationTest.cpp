// Drawing a frame allocates nothing once the scratch objects have grown: shapes and boxes go
// through the views' own work objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/MemoryFigures.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"

namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::layout::street::transform::MercatorTransformation;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformation;

namespace {

// A 200 x 100 output around (10, 50), 2 degrees wide, clipped 10 pixels outside.
DrawPointTransformationPtr prepared(const DrawPointTransformationPtr& t) {
    t->setClippingEngine(new geo::alg::BBClippingEngine());
    t->setOutput(0, 0, 200, 100);
    t->setMargin(10);
    t->setView(10, 50, 2);
    return t;
}

geo::shape::DoubleGeometryShapePtr zigzag(double x0, double x1) {
    const geo::shape::DoubleGeometryShapePtr g(new geo::shape::DoubleGeometryShape());
    g->startLine(x0, 50);
    for (int i = 1; i <= 40; ++i) g->lineTo(x0 + (x1 - x0) * i / 40, 50 + (i % 2 == 0 ? 0.1 : -0.1));
    return g;
}

TEST(TransformAllocationTest, ShapesAndBoxesAllocateNothingAfterWarmUp) {
#ifdef VELMO_FORCE_NO_POOL
    GTEST_SKIP() << "no pool in this build: every block comes from glibc, the free figure is not kept";
#endif
    const DrawPointTransformationPtr views[] = {prepared(new LinearPointTransformation()),
                                                prepared(new MercatorTransformation()),
                                                prepared(new Proj4NativeTransformation())};
    const geo::shape::ShapePtr inside(zigzag(9.5, 10.5).get());
    const geo::shape::ShapePtr across(zigzag(7, 13).get());
    const geo::shape::ShapePtr point(new geo::shape::DoublePointShape(10.2, 50.1));
    const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    const geo::BoundingRegionPtr region(new geo::BoundingRegion());
    for (const DrawPointTransformationPtr& t : views) {
        SCOPED_TRACE(t->toString()->toUTF8());
        const std::function<void()> calls[] = {
            [&] { t->transformShape(inside, target); },
            [&] { t->transformShape(across, target, true); },
            [&] { t->transformShape(point, target); },
            [&] {
                box->x = 9.5;
                box->y = 49.75;
                box->width = 1;
                box->height = 0.5;
                t->transform(box);
            },
            [&] {
                box->x = 20;
                box->y = 10;
                box->width = 150;
                box->height = 80;
                t->inverseTransform(box, region);
            },
        };
        for (std::size_t c = 0; c < std::size(calls); ++c) {
            SCOPED_TRACE(c);
            calls[c]();
            calls[c]();
            const std::int64_t before = com::kest::base::freeMemory();
            for (int i = 0; i < 1000; ++i) calls[c]();
            EXPECT_EQ(com::kest::base::freeMemory(), before);
        }
    }
}

}  // namespace
