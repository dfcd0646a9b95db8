#include <gtest/gtest.h>

#include "support/FeatureSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/shape/EmptyShape.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::FeatureSelector;
using com::kest::map::tarnel::feature::FeatureSelectorPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using com::kest::map::tarnel::geo::shape::EmptyShape;
using com::kest::map::tarnel::geo::shape::ShapePtr;
using velmo::test::featureOf;
using velmo::test::str;
using velmo::test::utf8;

namespace {

FeatureSelectorPtr selector() { return FeatureSelectorPtr(new FeatureSelector()); }

}  // namespace

TEST(FeatureSelectorTest, Defaults) {
    const FeatureSelectorPtr s = selector();
    EXPECT_TRUE(s->boundingbox.isNull());
    EXPECT_TRUE(s->spareRegion.isNull());
    ASSERT_FALSE(s->featureBox.isNull());
    EXPECT_LT(s->featureBox->width, 0.0);
    EXPECT_EQ(s->min_bb_width, 0.0);
    EXPECT_EQ(s->min_bb_height, 0.0);
    EXPECT_EQ(s->ppu, lang::Double::MAX_VALUE);
    EXPECT_EQ(s->precision, lang::Double::MAX_VALUE);
    EXPECT_EQ(s->propertyCount, 0);
    EXPECT_TRUE(s->type.isNull());
}

// Minimum sizes reject below them in either dimension (equal passes); the region must meet the
// feature's box, touching counts; ppu and precision take no part.
TEST(FeatureSelectorTest, MatchesBySizeAndRegion) {
    struct Case {
        const char* what;
        double minWidth;
        double minHeight;
        bool withRegion;
        FeaturePtr feature;
        bool matches;
    };
    const Case cases[] = {
        {"default, box 10x10", 0.0, 0.0, false, featureOf("t", {}, 0, 0, 10, 10), true},
        {"default, point", 0.0, 0.0, false, featureOf("t", {}, 3, 3, 0, 0), true},
        {"width equal", 10.0, 0.0, false, featureOf("t", {}, 0, 0, 10, 5), true},
        {"width above", 10.5, 0.0, false, featureOf("t", {}, 0, 0, 10, 50), false},
        {"height above only", 1.0, 5.5, false, featureOf("t", {}, 0, 0, 10, 5), false},
        {"inside region", 0.0, 0.0, true, featureOf("t", {}, 1, 1, 2, 2), true},
        {"touches region edge", 0.0, 0.0, true, featureOf("t", {}, 10, 10, 5, 5), true},
        {"beside region", 0.0, 0.0, true, featureOf("t", {}, 10.5, 0, 5, 5), false},
        {"other type", 0.0, 0.0, false, featureOf("u", {}, 0, 0, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FeatureSelectorPtr s = selector();
        s->parse(str("type = t"));
        s->min_bb_width = c.minWidth;
        s->min_bb_height = c.minHeight;
        s->ppu = 0.001;
        s->precision = -3.0;
        if (c.withRegion) s->setBoundingBox(BoundingRegionPtr(new BoundingRegion(0, 0, 10, 10)));
        EXPECT_EQ(s->matches(c.feature), c.matches);
    }
}

TEST(FeatureSelectorTest, EmptyAndNullShapesAreRejected) {
    const FeaturePtr empty = featureOf("t");
    empty->shape = ShapePtr(EmptyShape::getInstance());
    EXPECT_FALSE(selector()->matches(empty));
    const FeaturePtr none = featureOf("t");
    none->shape = ShapePtr();
    EXPECT_FALSE(selector()->matches(none));
    EXPECT_TRUE(selector()->matches(featureOf("t")));
}

TEST(FeatureSelectorTest, DroppedRegionIsReused) {
    const FeatureSelectorPtr s = selector();
    const BoundingRegionPtr given(new BoundingRegion(1, 2, 3, 4));
    s->setBoundingBox(given);
    const BoundingRegion* own = s->boundingbox.get();
    EXPECT_NE(own, given.get());
    s->setBoundingBox(BoundingRegionPtr());
    EXPECT_TRUE(s->boundingbox.isNull());
    s->setBoundingBox(BoundingRegionPtr());
    s->setBoundingBox(BoundingRegionPtr(new BoundingRegion(5, 6, 7, 8)));
    EXPECT_EQ(s->boundingbox.get(), own);
    ASSERT_EQ(s->boundingbox->getSize(), 1);
    EXPECT_EQ(s->boundingbox->getBox(0)->x, 5.0);
    EXPECT_EQ(s->boundingbox->getBox(0)->height, 8.0);
}

TEST(FeatureSelectorTest, CopySharesTheRegionAndTheConstructorCopiesIt) {
    const FeatureSelectorPtr s = selector();
    s->parse(str("type = t, a = 1"));
    s->setBoundingBox(BoundingRegionPtr(new BoundingRegion(0, 0, 10, 10)));
    s->min_bb_width = 1.5;
    s->min_bb_height = 2.5;
    s->ppu = 3.5;
    s->precision = 4.5;

    const FeatureSelectorPtr shared(lang::ObjectPtr(s->newCopy()));
    EXPECT_EQ(shared->boundingbox.get(), s->boundingbox.get());
    EXPECT_EQ(shared->featureBox.get(), s->featureBox.get());
    EXPECT_EQ(shared->properties.get(), s->properties.get());

    const FeatureSelectorPtr copied(new FeatureSelector(s));
    EXPECT_NE(copied->boundingbox.get(), s->boundingbox.get());
    EXPECT_NE(copied->featureBox.get(), s->featureBox.get());
    EXPECT_EQ(utf8(copied->type), "t");
    EXPECT_EQ(utf8(copied->getPropertyValue(str("a"))), "1");
    EXPECT_EQ(copied->min_bb_width, 1.5);
    EXPECT_EQ(copied->min_bb_height, 2.5);
    EXPECT_EQ(copied->ppu, 3.5);
    EXPECT_EQ(copied->precision, 4.5);

    s->boundingbox->getBox(0)->x = 99.0;
    EXPECT_EQ(shared->boundingbox->getBox(0)->x, 99.0);
    EXPECT_EQ(copied->boundingbox->getBox(0)->x, 0.0);
}

// Laid out by hand: the pattern lines, then the region as "[x, y, w, h] " per box, numbers in
// six decimals with trailing zeros dropped, Double::MAX_VALUE as "+inf".
TEST(FeatureSelectorTest, Texts) {
    const FeatureSelectorPtr s = selector();
    EXPECT_EQ(utf8(s->toString()),
              "  type = (null)\n"
              "  boundingbox = null\n"
              "  ppu = +inf\n"
              "  precision = +inf\n"
              "  min_bb_width = 0\n"
              "  min_bb_height = 0\n");

    const BoundingRegionPtr region(new BoundingRegion());
    region->add(0, 0, 10, 10);
    region->add(50, 50, 5, 5);
    s->parse(str("type = road, lanes = 2"));
    s->setBoundingBox(region);
    s->ppu = 2.5;
    s->min_bb_width = 0.125;
    s->min_bb_height = 1.0 / 3.0;
    EXPECT_EQ(utf8(s->toString()),
              "  type = road\n"
              "  lanes = 2\n"
              "  boundingbox = [0, 0, 10, 10] [50, 50, 5, 5] \n"
              "  ppu = 2.5\n"
              "  precision = +inf\n"
              "  min_bb_width = 0.125\n"
              "  min_bb_height = 0.333333\n");
}
