#include <gtest/gtest.h>

#include "support/RuntimeText.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/BoundingRegion.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::FeatureSelector;
using com::kest::map::tarnel::feature::FeatureSelectorPtr;
using com::kest::map::tarnel::feature::loader::FeatureLoadRequest;
using com::kest::map::tarnel::feature::loader::FeatureLoadRequestPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using velmo::test::str;
using velmo::test::utf8;

namespace {

// The default selector's lines, laid out by hand.
const char* const kDefaultSelectorText =
    "  type = (null)\n"
    "  boundingbox = null\n"
    "  ppu = +inf\n"
    "  precision = +inf\n"
    "  min_bb_width = 0\n"
    "  min_bb_height = 0\n";

FeatureLoadRequest::NamesPtr names(const char* a, const char* b) {
    FeatureLoadRequest::NamesPtr n(new FeatureLoadRequest::Names(2));
    (*n)[0] = str(a);
    (*n)[1] = str(b);
    return n;
}

}  // namespace

TEST(FeatureLoadRequestTest, Texts) {
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    EXPECT_FALSE(r->load_shape);
    EXPECT_TRUE(r->load_properties.isNull());
    EXPECT_EQ(utf8(r->toString()), std::string(kDefaultSelectorText) +
                                       "  load_shape = false\n"
                                       "  load_properties = null\n");
    r->load_shape = true;
    r->load_properties = names("a", "b");
    EXPECT_EQ(utf8(r->toString()), std::string(kDefaultSelectorText) +
                                       "  load_shape = true\n"
                                       "  load_properties = [a,b]\n");
}

TEST(FeatureLoadRequestTest, ConstructorsCopyTheRegionAndThePropertyList) {
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    r->parse(str("type = t"));
    r->setBoundingBox(BoundingRegionPtr(new BoundingRegion(0, 0, 1, 1)));
    r->ppu = 4.0;
    r->load_shape = true;
    r->load_properties = names("a", "b");

    const FeatureLoadRequestPtr copied(new FeatureLoadRequest(r));
    EXPECT_NE(copied->boundingbox.get(), r->boundingbox.get());
    EXPECT_EQ(copied->boundingbox->getBox(0)->width, 1.0);
    EXPECT_TRUE(copied->load_shape);
    EXPECT_EQ(copied->ppu, 4.0);
    EXPECT_EQ(utf8(copied->type), "t");
    ASSERT_FALSE(copied->load_properties.isNull());
    EXPECT_NE(copied->load_properties.get(), r->load_properties.get());
    ASSERT_EQ(copied->load_properties->length, 2);
    EXPECT_EQ((*copied->load_properties)[0].get(), (*r->load_properties)[0].get());
    EXPECT_EQ((*copied->load_properties)[1].get(), (*r->load_properties)[1].get());

    const FeatureLoadRequestPtr shared(lang::ObjectPtr(r->newCopy()));
    EXPECT_EQ(shared->boundingbox.get(), r->boundingbox.get());
    EXPECT_EQ(shared->load_properties.get(), r->load_properties.get());
    EXPECT_TRUE(shared->load_shape);

    const FeatureSelectorPtr s(new FeatureSelector());
    s->setBoundingBox(BoundingRegionPtr(new BoundingRegion(2, 2, 1, 1)));
    s->ppu = 8.0;
    const FeatureLoadRequestPtr fromSelector(new FeatureLoadRequest(s));
    EXPECT_NE(fromSelector->boundingbox.get(), s->boundingbox.get());
    EXPECT_EQ(fromSelector->boundingbox->getBox(0)->x, 2.0);
    EXPECT_EQ(fromSelector->ppu, 8.0);
    EXPECT_FALSE(fromSelector->load_shape);
    EXPECT_TRUE(fromSelector->load_properties.isNull());

    const FeatureLoadRequestPtr withoutList(new FeatureLoadRequest(FeatureLoadRequestPtr(new FeatureLoadRequest())));
    EXPECT_TRUE(withoutList->load_properties.isNull());
}
