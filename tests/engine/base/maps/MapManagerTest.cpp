#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "MapTestSupport.h"

namespace {

using namespace maptest;
using com::kest::quor::base::nextMapIndex;

constexpr std::uint32_t k100MiB = 100u * 1024 * 1024;

template <typename F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

class MapManagerTest : public MapFixture {
protected:
    MapManager& manager = MapManager::instance();
    std::vector<unsigned char> image_ = ts::MapImage::standard({{"Version.Minor", "6"}}).build();
};

TEST_F(MapManagerTest, OneMapPerPathCountedByReferences) {
    auto placed = write(image_);
    Map* a = load(placed);
    Map* b = load(placed.path, 0, 5);  // another range of the same path: the first map
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->referenceCount(), 2);
    EXPECT_EQ(manager.getMap(a->mapIndex()), a);
    EXPECT_EQ(manager.findByPath(placed.path.c_str()), a);
    const std::uint32_t index = a->mapIndex();
    release(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(manager.getMap(index), a);
    release(a);
    EXPECT_EQ(manager.getMap(index), nullptr);
    EXPECT_EQ(manager.findByPath(placed.path.c_str()), nullptr);
    EXPECT_EQ(manager.getMap(manager.slotCount()), nullptr);
    EXPECT_EQ(manager.getMap(70000), nullptr);
    Map* none = nullptr;
    manager.release(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(MapManagerTest, IndexesAreGivenOncePerPath) {
    auto p0 = write(image_);
    auto p1 = write(image_);
    auto p2 = write(image_);
    const std::uint32_t before = nextMapIndex();
    EXPECT_EQ(load(p0.path, 7, 7), nullptr);  // start equal to end: no index
    EXPECT_EQ(nextMapIndex(), before);
    Map* m0 = load(p0);
    Map* m1 = load(p1);
    ASSERT_TRUE(m0 && m1);
    EXPECT_EQ(m0->mapIndex(), 0);
    EXPECT_EQ(m1->mapIndex(), 1);
    release(m0);
    release(m1);
    Map* m2 = load(p2);
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(m2->mapIndex(), 2);
    release(m2);
    m2 = load(p2);
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(m2->mapIndex(), 2);
    EXPECT_EQ(manager.slotCount(), 3u);
}

TEST_F(MapManagerTest, TwoMembersOfOneFileAreTwoMaps) {
    auto first = ts::MapImage::standard({{"BB.AnchorX", "111"}}).build();
    auto second = ts::MapImage::standard({{"BB.AnchorX", "222"}}).build();
    auto placed = ts::writeMapFile(dir_.file("both.quor"), {{first, 16, "a"}, {second, 4096, "b"}});
    Map* a = load(placed[0]);
    Map* b = load(placed[1]);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->mapIndex(), b->mapIndex());
    EXPECT_EQ(a->header().anchorX, 111u);
    EXPECT_EQ(b->header().anchorX, 222u);
}

TEST_F(MapManagerTest, SlotCount65535StopsEveryLoad) {
    auto placed = write(image_);
    Map* m = load(placed);
    ASSERT_NE(m, nullptr);
    manager.resize(65535, nullptr);
    EXPECT_EQ(manager.slotCount(), 65535u);
    EXPECT_EQ(manager.getMap(m->mapIndex()), m);
    EXPECT_EQ(errorOf([&] { load(placed); }), "too many maps already loaded!");
    EXPECT_EQ(errorOf([&] { load(write(image_)); }), "too many maps already loaded!");
    EXPECT_EQ(m->referenceCount(), 1);
    manager.resize(1, nullptr);
}

TEST_F(MapManagerTest, IndexesRunOutAfter65536Paths) {
    auto good = write(image_);
    Map* m = load(good);
    ASSERT_NE(m, nullptr);
    release(m);
    // Headers with 2049 entries fail: the paths receive indexes but no slot.
    ts::MapImage bad;
    bad.add<ts::LeadingBytes>();
    bad.add<ts::HeaderSection>().declareCount(2049);
    auto badFile = write(bad.build());
    for (std::uint32_t i = 1; i < 65536; ++i) {
        ASSERT_EQ(load(badFile.path + "#" + std::to_string(i), badFile.file, 0, badFile.end), nullptr);
    }
    EXPECT_EQ(nextMapIndex(), 65536u);
    EXPECT_EQ(manager.slotCount(), 1u);
    EXPECT_EQ(errorOf([&] { load(write(image_)); }), "too many maps already loaded!");
    m = load(good);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mapIndex(), 0);
}

TEST_F(MapManagerTest, ReleaseMemoryClosesLeastRecentlyUsedFirst) {
    // Ranges of 100 MiB over small files, stamped 5, 9 and 7 in the order a, b, c.
    std::vector<Map*> maps;
    for (int i = 0; i < 3; ++i) maps.push_back(load(write(image_).path, 0, k100MiB));
    for (Map* m : maps) {
        ASSERT_NE(m, nullptr);
        m->reader().setPosition(m->reader().headerEnd() + 1);
        m->reader().readBits(1);
    }
    maps[0]->touch();
    maps[2]->touch();
    maps[1]->touch();
    // 838,860,800 bits, then 1,677,721,600 (equal to the limit, not above), then above: all three.
    manager.releaseMemory(0);
    for (Map* m : maps) EXPECT_FALSE(m->reader().isOpen());

    // A fourth, most recent map stays open.
    maps.push_back(load(write(image_).path, 0, k100MiB));
    for (Map* m : maps) {
        m->reader().setPosition(m->reader().headerEnd() + 1);
        m->reader().readBits(1);
        m->touch();
    }
    manager.releaseMemory(0);
    EXPECT_FALSE(maps[0]->reader().isOpen());
    EXPECT_FALSE(maps[2]->reader().isOpen());
    EXPECT_TRUE(maps[3]->reader().isOpen());
    EXPECT_FALSE(maps[1]->reader().isOpen());

    // A request above the limit raises it: every open file goes.
    for (Map* m : maps) m->reader().readBits(1);
    manager.releaseMemory(0x100000000ull);
    for (Map* m : maps) EXPECT_FALSE(m->reader().isOpen());
    EXPECT_EQ(errorOf([&] { manager.releaseMemory(0); }), "not able to release one map!");
}

TEST(MapManager, ReleaseMemoryWithoutMaps) {
    EXPECT_EQ(errorOf([] { MapManager::instance().releaseMemory(0); }), "not able to release one map (no map loaded)!");
}

}  // namespace
