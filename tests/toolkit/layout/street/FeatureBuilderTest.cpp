#include <gtest/gtest.h>

#include "support/FeatureBuilder.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace lang = tolv::base::java::lang;
namespace geo = com::kest::map::tarnel::geo;
using velmo::test::FeatureBuilder;

// The builder the street-map tests make their features with.
TEST(FeatureBuilderTest, PointLineAndAreaFeatures) {
    const auto point = FeatureBuilder::point(3, 4).id(7).type("poi").property("name", "Mill").level(-2).build();
    EXPECT_EQ(point->id, 7);
    EXPECT_EQ(point->type->toUTF8(), std::string("poi"));
    EXPECT_EQ(point->getLevel(), -2);
    EXPECT_EQ(lang::StringPtr(point->getProperties()->getProperty(lang::String::fromUTF8("name")))->toUTF8(),
              std::string("Mill"));
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    point->getShape()->getBoundingBox(box);
    EXPECT_EQ(box->x, 3);
    EXPECT_EQ(box->y, 4);
    EXPECT_EQ(box->width, 0);

    const auto line = FeatureBuilder::line({{0, 0}, {10, 0}, {10, 5}}).property(".variation", 3).build();
    EXPECT_EQ(line->id, -1);
    EXPECT_TRUE(line->type.isNull());
    EXPECT_EQ(line->getLevel(), 0);
    const lang::IntegerPtr variation(line->getProperties()->getProperty(lang::String::fromUTF8(".variation")));
    EXPECT_EQ(variation->intValue(), 3);
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    line->getShape()->getGeometry(g);
    ASSERT_EQ(g->size, 3);
    EXPECT_EQ(g->kinds->data[0], geo::DoubleGeometry::KIND_LINE);
    EXPECT_EQ(g->kinds->data[2], geo::DoubleGeometry::KIND_CONTINUE);
    line->getShape()->getBoundingBox(box);
    EXPECT_EQ(box->width, 10);
    EXPECT_EQ(box->height, 5);

    const auto area = FeatureBuilder::area({{0, 0}, {4, 0}, {4, 4}, {0, 4}}).hole({{1, 1}, {2, 1}, {2, 2}}).build();
    area->getShape()->getGeometry(g);
    ASSERT_EQ(g->size, 7);
    EXPECT_EQ(g->kinds->data[0], geo::DoubleGeometry::KIND_AREA);
    EXPECT_EQ(g->kinds->data[4], geo::DoubleGeometry::KIND_SUBAREA);
    // Each build is a feature of its own.
    const FeatureBuilder b = FeatureBuilder::point(1, 1);
    EXPECT_NE(b.build()->getShape().get(), b.build()->getShape().get());
}
