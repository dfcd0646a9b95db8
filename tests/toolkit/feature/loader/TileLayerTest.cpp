#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "toolkit/feature/loader/TileLayer.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::loader::TileLayer;
using com::kest::map::tarnel::feature::loader::TileLayerPtr;
using velmo::test::utf8;

namespace {

std::vector<std::int64_t> keysOf(const TileLayerPtr& layer) {
    std::vector<std::int64_t> out;
    for (std::int32_t i = 0; i < layer->count; ++i) out.push_back((*layer->keys)[i]);
    return out;
}

TileLayerPtr layerOf(std::initializer_list<std::int64_t> keys) {
    const TileLayerPtr layer(new TileLayer());
    for (std::int64_t k : keys) layer->add(k);
    return layer;
}

}  // namespace

// Keys by hand: column * 2^32 plus the row, the row sign-extended.
TEST(TileLayerTest, KeysSplitIntoColumnAndRow) {
    struct Case {
        std::int32_t column;
        std::int32_t row;
        std::int64_t key;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 1, 1},
        {1, 0, 4294967296},
        {3, 7, 12884901895},
        {-1, 5, -4294967291},
        {-2, 0, -8589934592},
        {0, -1, -1},
        {2147483647, 2147483647, 9223372034707292159},
        {-2147483648, 0, INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TileLayer::key(c.column, c.row), c.key);
        if (c.row >= 0) {
            EXPECT_EQ(TileLayer::keyX(c.key), c.column);
        }
        EXPECT_EQ(TileLayer::keyY(c.key), c.row);
    }
    EXPECT_EQ(TileLayer::keyX(-1), -1);
}

TEST(TileLayerTest, AddKeepsKeysSortedAndDistinct) {
    const TileLayerPtr layer(new TileLayer());
    EXPECT_EQ(layer->capacity(), 2);
    layer->add(1, 0);
    layer->add(-1, 5);
    layer->add(0, 3);
    layer->add(-2, 0);
    layer->add(0, 3);
    layer->add(-1, 5);
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{-8589934592, -4294967291, 3, 4294967296}));
    EXPECT_EQ(layer->capacity(), 4);
    EXPECT_TRUE(layer->contains(-1, 5));
    EXPECT_TRUE(layer->contains(std::int64_t{3}));
    EXPECT_FALSE(layer->contains(0, 4));
    EXPECT_EQ(layer->indexOf(4294967296), 3);
    EXPECT_EQ(layer->indexOf(2), -1);
}

TEST(TileLayerTest, Texts) {
    EXPECT_EQ(utf8(TileLayerPtr(new TileLayer())->toString()), "[]");
    EXPECT_EQ(utf8(layerOf({4294967296, 1})->toString()), "[1, 4294967296]");
    EXPECT_EQ(utf8(layerOf({-8589934592, 7})->toString()), "[-8589934592, 7]");
}

TEST(TileLayerTest, RemoveAllRetainAllAndRemove) {
    const TileLayerPtr layer = layerOf({1, 2, 3, 4, 5});
    layer->removeAll(layerOf({0, 2, 4, 6}));
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{1, 3, 5}));
    layer->retainAll(layerOf({3, 5, 9}));
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{3, 5}));
    layer->remove(4);
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{3, 5}));
    layer->remove(3);
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{5}));
    layer->removeAt(1);
    layer->removeAt(-1);
    EXPECT_EQ(layer->count, 1);
    layer->removeAt(0);
    EXPECT_EQ(layer->count, 0);

    const TileLayerPtr full = layerOf({1, 2});
    full->retainAll(TileLayerPtr(new TileLayer()));
    EXPECT_EQ(full->count, 0);

    const TileLayerPtr self = layerOf({1, 2});
    self->retainAll(self);
    EXPECT_EQ(keysOf(self), (std::vector<std::int64_t>{1, 2}));
    self->addAll(self);
    EXPECT_EQ(keysOf(self), (std::vector<std::int64_t>{1, 2}));
    self->removeAll(self);
    EXPECT_EQ(self->count, 0);

    const TileLayerPtr merged = layerOf({5, 1});
    merged->addAll(layerOf({3, 1, 7}));
    EXPECT_EQ(keysOf(merged), (std::vector<std::int64_t>{1, 3, 5, 7}));
}

// A capacity of 0 still grows: from 1 by doubling.
TEST(TileLayerTest, CapacityZeroThenAdd) {
    const TileLayerPtr layer = layerOf({9});
    layer->setCapacity(0);
    EXPECT_EQ(layer->count, 0);
    EXPECT_EQ(layer->capacity(), 0);
    layer->add(5);
    EXPECT_EQ(layer->capacity(), 1);
    layer->add(7);
    EXPECT_EQ(layer->capacity(), 2);
    layer->add(6);
    EXPECT_EQ(layer->capacity(), 4);
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{5, 6, 7}));

    layer->setCapacity(2);
    EXPECT_EQ(keysOf(layer), (std::vector<std::int64_t>{5, 6}));
    EXPECT_THROW(layer->insertAt(-1, 1), lang::ArrayIndexOutOfBoundsExceptionPtr);
}

TEST(TileLayerTest, CopySharesTheKeys) {
    const TileLayerPtr layer = layerOf({1, 2});
    const TileLayerPtr copy(lang::ObjectPtr(layer->newCopy()));
    EXPECT_EQ(copy->keys.get(), layer->keys.get());
    EXPECT_EQ(copy->count, 2);
}
