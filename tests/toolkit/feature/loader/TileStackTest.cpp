#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "toolkit/feature/loader/TileLayer.h"
#include "toolkit/feature/loader/TileStack.h"
#include "toolkit/geo/BoundingRegion.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::FeatureSelectorPtr;
using com::kest::map::tarnel::feature::loader::FeatureLoadRequest;
using com::kest::map::tarnel::feature::loader::FeatureLoadRequestPtr;
using com::kest::map::tarnel::feature::loader::TileLayer;
using com::kest::map::tarnel::feature::loader::TileLayerPtr;
using com::kest::map::tarnel::feature::loader::TileStack;
using com::kest::map::tarnel::feature::loader::TileStackPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using velmo::test::str;
using velmo::test::utf8;

namespace {

struct Box {
    double x, y, w, h;
};

// The boxes are set as given, without merging.
FeatureLoadRequestPtr request(double ppu, std::initializer_list<Box> boxes) {
    const BoundingRegionPtr region(new BoundingRegion());
    region->setSize(static_cast<std::int32_t>(boxes.size()));
    std::int32_t i = 0;
    for (const Box& b : boxes) {
        auto box = region->getBox(i++);
        box->x = b.x;
        box->y = b.y;
        box->width = b.w;
        box->height = b.h;
    }
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    r->ppu = ppu;
    r->setBoundingBox(region);
    return r;
}

using Tiles = std::vector<std::pair<std::int32_t, std::int32_t>>;

Tiles tilesOf(const TileLayerPtr& layer) {
    Tiles out;
    for (std::int32_t i = 0; !layer.isNull() && i < layer->count; ++i) {
        const std::int64_t k = (*layer->keys)[i];
        out.emplace_back(TileLayer::keyX(k), TileLayer::keyY(k));
    }
    return out;
}

std::vector<std::string> boxesOf(const BoundingRegionPtr& region) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < region->getSize(); ++i) out.push_back(utf8(region->getBox(i)->toString()));
    return out;
}

}  // namespace

// The smallest level L up to 31 with 1.5 * 2^L not below ppu; tiles 360 / 2^L wide.
TEST(TileStackTest, SelectLevel) {
    struct Case {
        double ppu;
        std::int32_t level;
    };
    const Case cases[] = {
        {-5.0, 0}, {1.0, 0}, {1.5, 0}, {1.6, 1}, {3.0, 1}, {3.1, 2}, {6.0, 2}, {6.5, 3}, {12.0, 3},
        {1.5 * 1024.0, 10}, {1e300, 31}, {lang::Double::MAX_VALUE, 31},
    };
    const TileStackPtr stack(new TileStack());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppu);
        EXPECT_EQ(stack->selectLevel(c.ppu), c.level);
        EXPECT_EQ(stack->level, c.level);
        const double side = static_cast<double>(std::int64_t{1} << c.level);
        EXPECT_EQ(stack->scale, side);
        EXPECT_EQ(stack->tileWidth, 360.0 / side);
        EXPECT_EQ(stack->tileHeight, 360.0 / side);
        EXPECT_EQ(stack->originX, -180.0);
        EXPECT_EQ(stack->originY, -180.0);
        EXPECT_EQ(stack->tilesPerSide, c.level < 31 ? static_cast<std::int32_t>(side) : 2147483647);
    }
}

// Level 1 (ppu 2): four tiles of 180; a far edge on a grid line takes the tiles beyond it,
// clamped to the grid.
TEST(TileStackTest, TilesUnderBoxesAtLevelOne) {
    struct Case {
        const char* what;
        Box box;
        Tiles tiles;
    };
    const Case cases[] = {
        {"inside one tile", {0, 0, 10, 10}, {{1, 1}}},
        {"the whole grid", {-180, -180, 360, 360}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"left of the grid", {-200, 0, 10, 10}, {}},
        {"below the grid", {0, -200, 10, 10}, {}},
        {"right of the grid", {181, 0, 10, 10}, {}},
        {"crossing the left edge", {-190, -10, 20, 20}, {{0, 0}, {0, 1}}},
        {"far edge on the middle line", {-100, -100, 100, 10}, {{0, 0}, {1, 0}}},
        {"a point on the far corner", {180, 180, 0, 0}, {}},
        {"a point on the near corner", {-180, -180, 0, 0}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TileStackPtr stack(new TileStack());
        stack->markLoaded(request(2.0, {c.box}));
        EXPECT_EQ(stack->level, 1);
        EXPECT_EQ(tilesOf((*stack->layers)[1]), c.tiles);
    }
}

TEST(TileStackTest, MissingRequestAfterMarks) {
    // Level 2 (ppu 4): tiles of 90; the request lies over the tiles (0, 0), (1, 0) and (2, 0).
    const FeatureLoadRequestPtr r = request(4.0, {{-170, -170, 190, 10}});
    r->parse(str("type = road"));
    const TileStackPtr stack(new TileStack());

    const FeatureLoadRequestPtr all = stack->getMissingRequest(r);
    ASSERT_FALSE(all.isNull());
    EXPECT_NE(all.get(), r.get());
    EXPECT_EQ(boxesOf(all->boundingbox), (std::vector<std::string>{"-180, -180, 270, 90"}));

    stack->markLoaded(request(4.0, {{-170, -170, 10, 10}}));
    EXPECT_EQ(tilesOf(stack->currentLayer), (Tiles{{0, 0}}));
    const FeatureLoadRequestPtr rest = stack->getMissingRequest(r);
    ASSERT_FALSE(rest.isNull());
    EXPECT_NE(rest.get(), r.get());
    EXPECT_NE(rest->boundingbox.get(), r->boundingbox.get());
    // The tiles (1, 0) and (2, 0), merged into one box.
    EXPECT_EQ(boxesOf(rest->boundingbox), (std::vector<std::string>{"-90, -180, 180, 90"}));
    EXPECT_EQ(utf8(rest->type), "road");
    EXPECT_EQ(rest->ppu, 4.0);
    EXPECT_EQ(boxesOf(r->boundingbox), (std::vector<std::string>{"-170, -170, 190, 10"}));

    stack->markLoaded(r);
    EXPECT_TRUE(stack->getMissingRequest(r).isNull());
    // Another level knows nothing yet.
    const FeatureLoadRequestPtr finer = request(8.0, {{-170, -170, 190, 10}});
    EXPECT_FALSE(stack->getMissingRequest(finer).isNull());
}

TEST(TileStackTest, RetainKeepsTheRequestsTilesAndWidensItsBoxes) {
    const TileStackPtr stack(new TileStack());
    stack->markLoaded(request(2.0, {{-180, -180, 360, 360}}));
    ASSERT_EQ((*stack->layers)[1]->count, 4);
    // Level 3 (ppu 10): tiles of 45, the whole grid of 8 by 8.
    stack->markLoaded(request(10.0, {{-180, -180, 359, 359}}));
    ASSERT_EQ((*stack->layers)[3]->count, 64);

    // The box's far edges lie on grid lines: the kept tiles reach beyond them, the widened box
    // does not.
    const FeatureSelectorPtr kept = stack->retain(request(10.0, {{0, 0, 45, 45}, {-179, 100, 1, 1}}));
    EXPECT_EQ((*stack->layers)[1]->count, 0);
    EXPECT_EQ(stack->level, 3);
    EXPECT_EQ(tilesOf((*stack->layers)[3]), (Tiles{{0, 6}, {4, 4}, {4, 5}, {5, 4}, {5, 5}}));
    EXPECT_EQ(utf8((*stack->layers)[3]->toString()),
              "[6, 17179869188, 17179869189, 21474836484, 21474836485]");
    EXPECT_EQ(boxesOf(kept->boundingbox), (std::vector<std::string>{"0, 0, 45, 45", "-180, 90, 45, 45"}));
    EXPECT_EQ(kept->ppu, 10.0);

    // A level without a layer keeps none; the others are emptied, never removed.
    const FeatureSelectorPtr other = stack->retain(request(4.0, {{1, 1, 1, 1}}));
    EXPECT_TRUE((*stack->layers)[2].isNull());
    ASSERT_FALSE((*stack->layers)[3].isNull());
    EXPECT_EQ((*stack->layers)[3]->count, 0);
    EXPECT_EQ(boxesOf(other->boundingbox), (std::vector<std::string>{"0, 0, 90, 90"}));
}

// At level 8 the grid has 256 by 256 tiles: the whole grid is the largest tiled request.
TEST(TileStackTest, RequestsOverTooManyTilesAreNotTiled) {
    const TileStackPtr stack(new TileStack());
    stack->markLoaded(request(300.0, {{-180, -180, 359.9, 359.9}}));
    EXPECT_EQ(stack->level, 8);
    EXPECT_EQ((*stack->layers)[8]->count, 65536);

    const FeatureLoadRequestPtr over = request(300.0, {{-180, -180, 359.9, 359.9}, {0, 0, 0, 0}});
    EXPECT_EQ(stack->countTiles(over), TileStack::maxTiledTiles + 1);
    EXPECT_EQ(stack->getMissingRequest(over).get(), over.get());
    const TileStackPtr fresh(new TileStack());
    fresh->markLoaded(over);
    EXPECT_TRUE((*fresh->layers)[8].isNull());
}

// A huge ppu selects level 31, whose tiles are about 1.7e-7 wide: a 0.01 degree square lies over
// some 3.6e9 of them.
TEST(TileStackTest, HugePpuRequestIsAnsweredAsItIs) {
    const TileStackPtr stack(new TileStack());
    stack->markLoaded(request(2.0, {{0, 0, 1, 1}}));
    stack->addTile(31, 5, 5);
    const FeatureLoadRequestPtr r = request(lang::Double::MAX_VALUE, {{8.0, 50.0, 0.01, 0.01}});

    EXPECT_EQ(stack->getMissingRequest(r).get(), r.get());
    EXPECT_EQ(stack->level, 31);
    stack->markLoaded(r);
    EXPECT_EQ(tilesOf((*stack->layers)[31]), (Tiles{{5, 5}}));

    const FeatureSelectorPtr kept = stack->retain(r);
    EXPECT_EQ((*stack->layers)[1]->count, 0);
    EXPECT_EQ(tilesOf((*stack->layers)[31]), (Tiles{{5, 5}}));
    ASSERT_EQ(kept->boundingbox->getSize(), 1);
    const double tile = 360.0 / 2147483648.0;
    EXPECT_LE(kept->boundingbox->getBox(0)->x, 8.0);
    EXPECT_GT(kept->boundingbox->getBox(0)->x, 8.0 - tile);
}

TEST(TileStackTest, RequestWithoutRegionIsNotTiled) {
    const TileStackPtr stack(new TileStack());
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    r->ppu = 2.0;
    EXPECT_EQ(stack->getMissingRequest(r).get(), r.get());
    stack->markLoaded(r);
    EXPECT_TRUE((*stack->layers)[1].isNull());
    EXPECT_TRUE(stack->retain(r)->boundingbox.isNull());
}

TEST(TileStackTest, LayersAndCopies) {
    const TileStackPtr stack(new TileStack());
    EXPECT_EQ(stack->layers->length, 32);
    const TileLayerPtr made = stack->getLayer(4);
    EXPECT_EQ(stack->getLayer(4).get(), made.get());
    stack->addTile(4, 2, 3);
    EXPECT_TRUE(made->contains(2, 3));
    EXPECT_THROW(stack->getLayer(32), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(stack->addTile(-1, 0, 0), lang::ArrayIndexOutOfBoundsExceptionPtr);

    stack->selectLevel(1.6 * 8.0);
    const TileStackPtr copy(lang::ObjectPtr(stack->newCopy()));
    EXPECT_EQ(copy->layers.get(), stack->layers.get());
    EXPECT_EQ(copy->currentLayer.get(), made.get());
    EXPECT_EQ(copy->level, 4);
    EXPECT_EQ(copy->tileWidth, 22.5);
}
