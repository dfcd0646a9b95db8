#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/MapDataReader.h"
#include "support/MapImageWriter.h"

namespace {

using com::kest::quor::base::MapDataReader;
namespace ts = velmo::testsupport;
using Bytes = std::vector<unsigned char>;

// A file whose byte i is (i * 7 + salt) & 255, so every block differs from the others.
Bytes pattern(std::size_t size, unsigned salt) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<unsigned char>((i * 7 + salt) & 255u);
    return b;
}

// Rewrites the file in place (same file, new contents) while a reader holds it open.
void rewrite(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

class BlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("cache.kvdf");
        ts::writeMapFile(path_, oldBytes_);
        reader_ = std::make_unique<MapDataReader>(path_.c_str(), 0, oldBytes_.size());
        ASSERT_TRUE(reader_->open());
    }
    unsigned char at(std::uint32_t offset) { return reader_->getBytes(offset, 1)[0]; }

    ts::TempDir dir_;
    std::string path_;
    const Bytes oldBytes_ = pattern(600 * 1024, 1);
    const Bytes newBytes_ = pattern(600 * 1024, 2);
    std::unique_ptr<MapDataReader> reader_;
};

TEST_F(BlockCacheTest, HitsKeepOldBytesMissesReadNewOnes) {
    EXPECT_EQ(std::memcmp(reader_->getBytes(10, 4), oldBytes_.data() + 10, 4), 0);
    rewrite(path_, newBytes_);
    EXPECT_EQ(std::memcmp(reader_->getBytes(12, 4), oldBytes_.data() + 12, 4), 0);
    EXPECT_EQ(std::memcmp(reader_->getBytes(5000, 4), newBytes_.data() + 5000, 4), 0);
}

TEST_F(BlockCacheTest, ClosedAndDeletedFileStillServesCachedBlocks) {
    EXPECT_EQ(at(3000), oldBytes_[3000]);
    reader_->close();
    std::remove(path_.c_str());
    EXPECT_EQ(at(2050), oldBytes_[2050]);
    // An uncached block without a file reads as zeros.
    EXPECT_EQ(at(9000), 0u);
}

TEST_F(BlockCacheTest, CrossingFetchOutOfTheLastSetUsesTheOverflowSlot) {
    const std::uint32_t offset = 255 * 1024 + 1022;
    EXPECT_EQ(std::memcmp(reader_->getBytes(offset, 3), oldBytes_.data() + offset, 3), 0);
    rewrite(path_, newBytes_);
    // Block 256 belongs to set 0 but was placed in the overflow slot: still the old bytes.
    EXPECT_EQ(at(256 * 1024 + 500), oldBytes_[256 * 1024 + 500]);
    // A fetch of 4 bytes at 1022 of block 0 comes from blocks 0 and 1 in a row.
    EXPECT_EQ(std::memcmp(reader_->getBytes(1022, 4), newBytes_.data() + 1022, 4), 0);
}

TEST_F(BlockCacheTest, TwoWaysPerSetReplacedAlternately) {
    // Blocks 0, 256 and 512 share set 0.
    EXPECT_EQ(at(0), oldBytes_[0]);
    EXPECT_EQ(at(256 * 1024), oldBytes_[256 * 1024]);
    rewrite(path_, newBytes_);
    EXPECT_EQ(at(1), oldBytes_[1]);
    EXPECT_EQ(at(256 * 1024 + 1), oldBytes_[256 * 1024 + 1]);
    // The third block goes to way 0 whatever was used last, evicting block 0.
    EXPECT_EQ(at(512 * 1024), newBytes_[512 * 1024]);
    EXPECT_EQ(at(256 * 1024 + 2), oldBytes_[256 * 1024 + 2]);
    EXPECT_EQ(at(2), newBytes_[2]);
}

TEST_F(BlockCacheTest, FetchesSpanAtMostTwoBlocks) {
    EXPECT_NO_THROW(reader_->getBytes(1023, 1025));
    EXPECT_THROW(reader_->getBytes(1023, 1026), std::runtime_error);
}

TEST(BlockCache, MapsWithIndexesApartBy4096ReadTheirOwnBytes) {
    ts::TempDir dir;
    const std::string path = dir.file("shared.quor");
    const Bytes bytes = pattern(20000, 3);
    ts::writeMapFile(path, bytes);
    MapDataReader first((path + "#first").c_str(), path.c_str(), 0, 8192);
    std::vector<std::unique_ptr<MapDataReader>> others;
    for (int i = 1; i < 4096; ++i) {
        others.push_back(std::make_unique<MapDataReader>((path + "#" + std::to_string(i)).c_str(), path.c_str(), 0, 1));
    }
    MapDataReader second((path + "#second").c_str(), path.c_str(), 8192, 20000);
    ASSERT_EQ(second.mapIndex(), first.mapIndex() + 4096);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    EXPECT_EQ(first.getBytes(100, 1)[0], bytes[100]);
    EXPECT_EQ(second.getBytes(100, 1)[0], bytes[8192 + 100]);
    EXPECT_EQ(first.getBytes(101, 1)[0], bytes[101]);
}

TEST(BlockCache, ShortLastBlockShowsZerosNotAnotherMapsBytes) {
    ts::TempDir dir;
    const Bytes big = pattern(300 * 1024, 4);
    const Bytes small(1030, 0x77);
    ts::writeMapFile(dir.file("big.kvdf"), big);
    ts::writeMapFile(dir.file("small.kvdf"), small);
    MapDataReader a(dir.file("big.kvdf").c_str(), 0, big.size());
    MapDataReader b(dir.file("small.kvdf").c_str(), 0, small.size());
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    // Blocks 1 and 257 of the big map fill both ways of set 1; the next miss goes to way 0.
    EXPECT_EQ(a.getBytes(1024 + 100, 1)[0], big[1024 + 100]);
    EXPECT_EQ(a.getBytes(257 * 1024, 1)[0], big[257 * 1024]);
    const unsigned char* p = b.getBytes(1024, 1024);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], 0x77);
    for (int i = 6; i < 1024; ++i) ASSERT_EQ(p[i], 0) << i;
}

TEST(MapDataReader, TheFileGivenIsOpenedAndAPathWithHashIsNeverSplit) {
    ts::TempDir dir;
    ts::writeMapFile(dir.file("a.quor"), pattern(100, 5));
    // A member of an archive: its identity names the member, its file is the archive.
    MapDataReader r((dir.file("a.quor") + "#x#y").c_str(), dir.file("a.quor").c_str(), 10, 20);
    EXPECT_TRUE(r.hasFile());
    EXPECT_EQ(std::string(r.fileToOpen()), dir.file("a.quor"));
    EXPECT_EQ(std::string(r.path()), dir.file("a.quor") + "#x#y");
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.getBytes(0, 1)[0], pattern(100, 5)[10]);
    EXPECT_EQ(r.sizeInBits(), 80u);
    // Without a file the path itself is opened, "#" and all: "x#y" is not the file "x".
    ts::writeMapFile(dir.file("x"), pattern(50, 1));
    ts::writeMapFile(dir.file("x#y"), pattern(50, 2));
    MapDataReader plain(dir.file("x#y").c_str(), 0, 50);
    EXPECT_FALSE(plain.hasFile());
    EXPECT_EQ(std::string(plain.fileToOpen()), dir.file("x#y"));
    ASSERT_TRUE(plain.open());
    EXPECT_EQ(plain.getBytes(7, 1)[0], pattern(50, 2)[7]);
    MapDataReader cut((dir.file("a.quor") + "#z").c_str(), 0, 1);
    EXPECT_FALSE(cut.open());
    MapDataReader missing(dir.file("none").c_str(), 0, 1);
    EXPECT_FALSE(missing.open());
}

}  // namespace
