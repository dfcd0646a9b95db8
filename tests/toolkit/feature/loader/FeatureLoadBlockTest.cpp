#include <gtest/gtest.h>

#include <string>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/BoundingRegion.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::loader::FeatureLoadBlock;
using com::kest::map::tarnel::feature::loader::FeatureLoadBlockPtr;
using com::kest::map::tarnel::feature::loader::FeatureLoadRequest;
using com::kest::map::tarnel::feature::loader::FeatureLoadRequestPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using velmo::test::utf8;

namespace {

FeatureLoadRequestPtr request(double ppu, double x, double y, double w, double h) {
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    r->ppu = ppu;
    r->setBoundingBox(BoundingRegionPtr(new BoundingRegion(x, y, w, h)));
    return r;
}

FeatureLoadBlock::RequestsPtr requests(const FeatureLoadRequestPtr& a, const FeatureLoadRequestPtr& b) {
    FeatureLoadBlock::RequestsPtr rs(new FeatureLoadBlock::Requests(2));
    (*rs)[0] = a;
    (*rs)[1] = b;
    return rs;
}

// A request's text laid out by hand: pattern, region, numbers, flags.
std::string requestText(const std::string& region, const std::string& ppu) {
    return "  type = (null)\n  boundingbox = " + region + "\n  ppu = " + ppu +
           "\n  precision = +inf\n  min_bb_width = 0\n  min_bb_height = 0\n"
           "  load_shape = false\n  load_properties = null\n";
}

}  // namespace

TEST(FeatureLoadBlockTest, DefaultBlock) {
    const FeatureLoadBlockPtr b(new FeatureLoadBlock());
    EXPECT_TRUE(b->objectIds.isNull());
    EXPECT_TRUE(b->nameIds.isNull());
    EXPECT_TRUE(b->requests.isNull());
    ASSERT_FALSE(b->region.isNull());
    EXPECT_EQ(b->region->getSize(), 0);
    EXPECT_EQ(b->minPpu, -lang::Double::MAX_VALUE);
    EXPECT_EQ(b->maxPpu, lang::Double::MAX_VALUE);
    EXPECT_EQ(b->level, 0);
    EXPECT_EQ(utf8(b->toString()),
              "FeatureLoadBlock"
              "\n  object ids: null"
              "\n  name ids:   null"
              "\n  region:     "
              "\n  ppu:        [-inf,+inf]"
              "\n  level:      0"
              "\n  requests: null");
}

// Two side-by-side boxes: their union wastes no area, so the region merges them.
TEST(FeatureLoadBlockTest, BlockOverTwoRequests) {
    const FeatureLoadRequestPtr a = request(8.0, 0, 0, 10, 10);
    const FeatureLoadRequestPtr b = request(2.0, 10, 0, 10, 10);
    const FeatureLoadBlock::RequestsPtr rs = requests(a, b);
    const FeatureLoadBlockPtr block(new FeatureLoadBlock(rs));
    EXPECT_EQ(block->requests.get(), rs.get());
    EXPECT_EQ(block->minPpu, 2.0);
    EXPECT_EQ(block->maxPpu, 8.0);
    ASSERT_EQ(block->region->getSize(), 1);
    block->objectIds = new lang::LongArray(3);
    block->nameIds = lang::LongArrayPtr(new lang::LongArray({-1, INT64_MAX}));
    block->level = 7;
    EXPECT_EQ(utf8(block->toString()),
              "FeatureLoadBlock"
              "\n  object ids: 3"
              "\n  name ids:   2"
              "\n  region:     [0, 0, 20, 10] "
              "\n  ppu:        [2,8]"
              "\n  level:      7"
              "\n  requests:"
              "\n  ---------- 0 ----------\n" +
                  requestText("[0, 0, 10, 10] ", "8") + "\n  ---------- 1 ----------\n" +
                  requestText("[10, 0, 10, 10] ", "2"));
}

TEST(FeatureLoadBlockTest, RequestsWithoutRegionOrPpu) {
    const FeatureLoadRequestPtr plain(new FeatureLoadRequest());
    const FeatureLoadBlockPtr one(new FeatureLoadBlock(plain));
    ASSERT_EQ(one->requests->length, 1);
    EXPECT_EQ((*one->requests)[0].get(), plain.get());
    EXPECT_EQ(one->region->getSize(), 0);
    EXPECT_EQ(one->minPpu, lang::Double::MAX_VALUE);
    EXPECT_EQ(one->maxPpu, lang::Double::MAX_VALUE);

    const FeatureLoadRequestPtr boxed = request(lang::Double::MAX_VALUE, 1, 1, 1, 1);
    const FeatureLoadBlockPtr mixed(new FeatureLoadBlock(requests(plain, boxed)));
    ASSERT_EQ(mixed->region->getSize(), 1);
    EXPECT_EQ(mixed->region->getBox(0)->x, 1.0);
    const std::string text = utf8(mixed->toString());
    EXPECT_NE(text.find("\n  ppu:        [+inf,+inf]\n"), std::string::npos) << text;

    const FeatureLoadBlockPtr empty(new FeatureLoadBlock(FeatureLoadBlock::RequestsPtr(new FeatureLoadBlock::Requests(0))));
    EXPECT_EQ(empty->minPpu, -lang::Double::MAX_VALUE);
    EXPECT_EQ(empty->maxPpu, lang::Double::MAX_VALUE);
    EXPECT_EQ(utf8(empty->toString()).substr(utf8(empty->toString()).size() - 12), "\n  requests:");
}

TEST(FeatureLoadBlockTest, SetRequestsRefillsTheRegion) {
    const FeatureLoadBlockPtr block(new FeatureLoadBlock(request(1.0, 0, 0, 1, 1)));
    const BoundingRegion* region = block->region.get();
    block->setRequests(requests(request(3.0, 100, 100, 1, 1), request(5.0, -100, -100, 1, 1)));
    EXPECT_EQ(block->region.get(), region);
    ASSERT_EQ(block->region->getSize(), 2);
    EXPECT_EQ(block->region->getBox(0)->x, 100.0);
    EXPECT_EQ(block->region->getBox(1)->x, -100.0);
    EXPECT_EQ(block->minPpu, 3.0);
    EXPECT_EQ(block->maxPpu, 5.0);
}

TEST(FeatureLoadBlockTest, CopySharesArraysAndRegion) {
    const FeatureLoadBlockPtr block(new FeatureLoadBlock(request(2.0, 0, 0, 1, 1)));
    block->objectIds = new lang::LongArray(1);
    block->nameIds = new lang::LongArray(1);
    block->level = 3;
    const FeatureLoadBlockPtr copy(lang::ObjectPtr(block->newCopy()));
    EXPECT_EQ(copy->objectIds.get(), block->objectIds.get());
    EXPECT_EQ(copy->nameIds.get(), block->nameIds.get());
    EXPECT_EQ(copy->requests.get(), block->requests.get());
    EXPECT_EQ(copy->region.get(), block->region.get());
    EXPECT_EQ(copy->minPpu, 2.0);
    EXPECT_EQ(copy->maxPpu, 2.0);
    EXPECT_EQ(copy->level, 3);
}
