// The archive writer and the quadtree generator against bytes and bits assembled by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/Crc32.h"
#include "support/QuadTreeGenerator.h"
#include "support/TileMapGenerator.h"
#include "support/ZipArchiveWriter.h"

namespace {

namespace ts = velmo::testsupport;
using Bytes = std::vector<unsigned char>;

TEST(ArchiveWriter, OneStoredMemberByHand) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("ab", {1, 2, 3}));
    zip.withoutCentralDirectory();
    // CRC-32 of 01 02 03 from Python's zlib.crc32: 0x55BC801D.
    const Bytes expected = {0x50, 0x4B, 0x03, 0x04, 20, 0, 0, 0, 0, 0, 0, 0, 0x21, 0,
                            0x1D, 0x80, 0xBC, 0x55, 3, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                            'a', 'b', 1, 2, 3};
    EXPECT_EQ(zip.build(), expected);
    const ts::ZipMemberModel& m = zip.model().members[0];
    EXPECT_EQ(m.headerOffset, 0u);
    EXPECT_EQ(m.dataOffset, 32u);
    EXPECT_EQ(m.crc, 0x55BC801Du);
    EXPECT_EQ(zip.model().size, expected.size());
    EXPECT_EQ(zip.fieldRange(0, ts::LocalHeaderField::compressedSize), (std::pair<std::uint64_t, std::uint64_t>{18, 22}));
    EXPECT_EQ(zip.fieldRange(0, ts::LocalHeaderField::data), (std::pair<std::uint64_t, std::uint64_t>{32, 35}));
    EXPECT_EQ(zip.cutInside(expected, 0, ts::LocalHeaderField::name).size(), 31u);
    const Bytes none;
    EXPECT_EQ(ts::crc32(none.data(), 0), 0u);
}

TEST(ArchiveWriter, DeflatedMembersAreStoredBlocks) {
    EXPECT_EQ(ts::storedDeflateStream({1, 2, 3}), (Bytes{0x01, 3, 0, 0xFC, 0xFF, 1, 2, 3}));
    EXPECT_EQ(ts::storedDeflateStream({}), (Bytes{0x01, 0, 0, 0xFF, 0xFF}));
    ts::ZipArchive zip;
    ts::ZipMember m = ts::ZipMember::deflated("d", {1, 2, 3});
    m.crc = 7;
    zip.add(m);
    const Bytes image = zip.build();
    // Method 8 at offset 8, the given CRC, 8 compressed and 3 uncompressed bytes; then the central
    // directory and the end record (22 bytes) after the 39 bytes of the member.
    EXPECT_EQ(image[8], 8);
    EXPECT_EQ(image[14], 7);
    EXPECT_EQ(image[18], 8);
    EXPECT_EQ(image[22], 3);
    EXPECT_EQ(zip.model().centralDirectoryOffset, 39u);
    EXPECT_EQ(image.size(), 39u + 46u + 1u + 22u);
    EXPECT_EQ(image[39], 0x50);
    EXPECT_EQ(image[42], 0x02);
    EXPECT_EQ(image[image.size() - 22 + 3], 0x06);
}

// Bits of the image from bit p on, most significant bit first.
std::uint64_t bits(const Bytes& b, std::uint64_t p, unsigned n) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i, ++p) v = (v << 1) | ((b[p / 8] >> (7 - p % 8)) & 1u);
    return v;
}

TEST(QuadTreeGenerator, TwoLevelsByHand) {
    ts::QuadTreeOptions o;
    o.levels = 1;
    o.typeCount = 2;
    o.exists = [](const std::string& n) { return n == "r0"; };
    o.ownTypes = [](const std::string& n) { return n == "r" ? std::vector<unsigned>{0} : std::vector<unsigned>{1}; };
    const ts::QuadTree tree = ts::generateQuadTree(o);
    ASSERT_EQ(tree.tiles.size(), 2u);
    const ts::QuadTile& root = tree["r"];
    const ts::QuadTile& child = tree["r0"];
    const std::uint64_t p = root.address;
    EXPECT_EQ(p, tree.image.model().tileDataBeginBit);
    // Root: presence 11 (both types in the subtree), own flags 10, child mask 1000, one 32-bit
    // address field; no lists (the format stores no kind). The child follows at once: presence 01,
    // own flag 1, child mask 0000.
    EXPECT_EQ(bits(tree.bytes, p, 2), 0b11u);
    EXPECT_EQ(bits(tree.bytes, p + 2, 2), 0b10u);
    EXPECT_EQ(bits(tree.bytes, p + 4, 4), 0b1000u);
    EXPECT_EQ(bits(tree.bytes, p + 8, 32), p + 40);
    EXPECT_EQ(child.address, p + 40);
    EXPECT_EQ(bits(tree.bytes, p + 40, 2), 0b01u);
    EXPECT_EQ(bits(tree.bytes, p + 42, 1), 1u);
    EXPECT_EQ(bits(tree.bytes, p + 43, 4), 0u);
    EXPECT_EQ(root.ownDataEnd, child.address);
    EXPECT_EQ(root.subtreeEnd, child.subtreeEnd);
    EXPECT_EQ(child.ownDataEnd, child.subtreeEnd);
    EXPECT_GE(child.subtreeEnd, p + 47);
    EXPECT_EQ(root.presence, (std::vector<bool>{true, true}));
    EXPECT_EQ(child.presence, (std::vector<bool>{false, true}));
    EXPECT_EQ(child.depth, 1);
    EXPECT_EQ(child.parent, 0);
    EXPECT_EQ(root.children[0], 1);
    // Corners: the anchor and BB.BitSize 8 (a side of 2^24, the child's 2^23).
    EXPECT_EQ(root.lower.x, 0x40000000u);
    EXPECT_EQ(root.upper.x, 0x41000000u);
    EXPECT_EQ(child.upper.y, 0x20800000u);
    EXPECT_EQ(tree.tileAt(p + 41), 1);
    EXPECT_EQ(tree.tileAt(p + 3), 0);
}

TEST(QuadTreeGenerator, TheChainHasFourChildrenPerLevel) {
    const ts::QuadTree chain = ts::chainQuadTree(40, 8);
    EXPECT_EQ(chain.tiles.size(), 1u + 40u * 4u);
    int deepest = 0;
    for (const ts::QuadTile& t : chain.tiles) deepest = std::max(deepest, t.depth);
    EXPECT_EQ(deepest, 40);
    EXPECT_EQ(chain["r000"].children[3], chain.indexOf("r0003"));
    EXPECT_EQ(chain["r001"].children[0], -1);
}

// The compact positions kept without element models are those of the element models of the same
// map: the points' positions, and per edge its start and its nodes.
TEST(TileMapGenerator, PositionsMatchTheElementModels) {
    ts::GeneratorOptions o;
    o.elements = 400;
    o.levels = 1;
    o.elementModels = true;
    const ts::GeneratedMap full = ts::generateTileMap(o);
    o.elementModels = false;
    o.positions = true;
    const ts::GeneratedMap compact = ts::generateTileMap(o);
    EXPECT_EQ(full.bytes, compact.bytes);
    const auto& a = full.model().tiles;
    const auto& b = compact.model().tiles;
    ASSERT_EQ(a.size(), b.size());
    std::size_t edges = 0;
    for (std::size_t t = 0; t < a.size(); ++t) {
        EXPECT_TRUE(b[t].pois.empty());
        std::vector<ts::TilePoint> points;
        for (const ts::ElementModel& e : a[t].pois) points.push_back(e.start);
        EXPECT_EQ(b[t].poiPositions, points) << t;
        std::vector<ts::TilePoint> edgePoints;
        std::vector<std::uint32_t> first;
        for (const ts::ElementModel& e : a[t].edges) {
            first.push_back(static_cast<std::uint32_t>(edgePoints.size()));
            edgePoints.push_back(e.start);
            edgePoints.insert(edgePoints.end(), e.nodes.begin(), e.nodes.end());
        }
        first.push_back(static_cast<std::uint32_t>(edgePoints.size()));
        EXPECT_EQ(b[t].edgePoints, edgePoints) << t;
        EXPECT_EQ(b[t].edgeFirst, first) << t;
        edges += a[t].edges.size();
    }
    EXPECT_GT(edges, 100u);
}

}  // namespace
