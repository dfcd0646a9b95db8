// The tile component of the test map writer against bits assembled by hand from the tile body and
// record layouts.
#include <gtest/gtest.h>

#include <string>

#include "support/BitWriter.h"
#include "support/TileWriter.h"

namespace {

namespace ts = velmo::testsupport;

// The bits of the image from `from` on, as a text of 0 and 1.
std::string bitsOf(const std::vector<unsigned char>& image, std::uint64_t from, unsigned n) {
    std::string s;
    for (unsigned i = 0; i < n; ++i) s += ts::referenceBits(image.data(), image.size(), from + i, 1) != 0 ? '1' : '0';
    return s;
}

ts::TileFormat poiFormat() {
    ts::TileFormat f;
    f.flags = {"poiList", "poiTypeCode", "poiCoordinateX", "poiCoordinateY", "poiNameList", "poiNameType", "poiNameIndex"};
    f.typeCount = 2;
    f.coordinateX = 4;
    f.coordinateY = 3;
    f.nameTypeBits = 2;
    f.subTileAddress = 32;
    // Widths 3 (five names) and 1 (two names).
    f.nameTables = {{true, 5, 0}, {true, 2, 0}};
    return f;
}

ts::Poi poi() {
    ts::Poi p;
    p.type = 1;
    p.x = 5;
    p.y = 2;
    p.names = {{1, 1}};
    return p;
}

TEST(TileWriter, ARootWithOnePointOfInterest) {
    ts::TileSpec root;
    root.pois.push_back(poi());
    ts::MapImage image = ts::tileMapImage(poiFormat(), root);
    const std::vector<unsigned char> bytes = image.build();
    const std::uint64_t begin = image.model().tileDataBeginBit;
    // presence 01, own flag 1, child mask 0000; kind 0: poiList 1; kind 3: last 1, no type bits
    // (one own type), x 0101, y 010, name list 1; kind 9: last 1, type 01, index 1 (1 bit).
    const std::string expected = "01" "1" "0000" "1" "1" "0101" "010" "1" "1" "01" "1";
    EXPECT_EQ(bitsOf(bytes, begin, static_cast<unsigned>(expected.size())), expected);
    EXPECT_EQ(bytes.size() * 8, (begin + expected.size() + 7) / 8 * 8);

    const ts::TileTreeModel& m = ts::tileSectionOf(image).model();
    ASSERT_EQ(m.tiles.size(), 1u);
    const ts::TileModel& t = m.tiles[0];
    EXPECT_EQ(t.address, begin);
    EXPECT_EQ(t.headerEnd, begin + 7);
    EXPECT_EQ(t.ownTypes, std::vector<std::uint32_t>{1});
    EXPECT_EQ(t.typeCodeWidth, 0u);
    EXPECT_EQ(t.kinds[0].listAddresses, std::vector<std::uint64_t>{begin + 7});
    EXPECT_EQ(t.kinds[3].listAddresses, std::vector<std::uint64_t>{begin + 8});
    EXPECT_EQ(t.kinds[9].listAddresses, std::vector<std::uint64_t>{begin + 17});
    EXPECT_EQ(t.kinds[3].records, 1u);
    EXPECT_EQ(t.kinds[9].records, 1u);
    EXPECT_EQ(t.kinds[0].columns[2], std::vector<std::uint32_t>{0});
    ASSERT_EQ(t.pois.size(), 1u);
    EXPECT_EQ(t.pois[0].recordAddress, begin + 8);
    EXPECT_EQ(t.pois[0].nameList, 0);
    // x = 5 << (32 - 4 - 8), y = 2 << (32 - 3 - 8) from the anchor (0, 0).
    EXPECT_EQ(t.pois[0].start, (ts::TilePoint{5u << 20, 2u << 21}));
    EXPECT_EQ(t.subtreeEnd, bytes.size() * 8);
    EXPECT_EQ(t.ownDataEnd, t.subtreeEnd);
}

TEST(TileWriter, AChildAddressIsPatchedIn) {
    ts::TileSpec root;
    root.child(0).pois.push_back(poi());
    ts::MapImage image = ts::tileMapImage(poiFormat(), root);
    const std::vector<unsigned char> bytes = image.build();
    const std::uint64_t begin = image.model().tileDataBeginBit;
    // The root: presence 01, own flag 0 (the type is only below), mask 1000, one 32-bit address,
    // no lists; the child right after it.
    const std::uint64_t child = begin + 2 + 1 + 4 + 32;
    EXPECT_EQ(bitsOf(bytes, begin, 7), "01" "0" "1000");
    EXPECT_EQ(ts::referenceBits(bytes.data(), bytes.size(), begin + 7, 32), child);
    // The child at depth 1: x and y one bit narrower.
    const std::string expected = "01" "1" "0000" "1" "1" "101" "10" "1" "1" "01" "1";
    EXPECT_EQ(bitsOf(bytes, child, static_cast<unsigned>(expected.size())), expected);

    const ts::TileTreeModel& m = ts::tileSectionOf(image).model();
    ASSERT_EQ(m.tiles.size(), 2u);
    EXPECT_EQ(m.tiles[0].children[0], child);
    EXPECT_EQ(m.tiles[0].ownDataEnd, child);
    EXPECT_EQ(m.tiles[0].ownCount, 0u);
    EXPECT_EQ(m.tiles[1].address, child);
    EXPECT_EQ(m.tiles[1].depth, 1);
    EXPECT_EQ(m.tiles[1].subtreeEnd, m.tiles[0].subtreeEnd);
    // Child 0 keeps the parent's lower corner; its side is half the parent's (2^(32 - 9)).
    EXPECT_EQ(m.tiles[1].upper, (ts::TilePoint{1u << 23, 1u << 23}));
}

}  // namespace
