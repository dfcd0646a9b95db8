#include <gtest/gtest.h>

#include <vector>

#include "support/BitWriter.h"
#include "support/MapImageWriter.h"

namespace {

using namespace velmo::testsupport;
using Bytes = std::vector<unsigned char>;

TEST(BitWriter, FieldsAgainstHandAssembledBytes) {
    BitWriter w;
    w.bits(0b101, 3);       // 101
    w.bits(0x1F, 5);        // 11111            -> 0xBF
    w.bits(0, 0);
    w.uint16BE(0x1234);     //                  -> 0x12 0x34
    w.bits(1, 1);           // 1, then aligned  -> 0x80
    w.align();
    w.uint32LE(0xA1B2C3D4);  //                 -> 0xD4 0xC3 0xB2 0xA1
    w.uint32BE(0x01020304);
    w.bits(0x8000000000000001ull, 64);
    EXPECT_EQ(w.bitPosition(), 8u * 20);
    w.patch(8, 0xAB, 8);
    EXPECT_EQ(w.data(), (Bytes{0xBF, 0xAB, 0x34, 0x80, 0xD4, 0xC3, 0xB2, 0xA1, 1, 2, 3, 4, 0x80, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(referenceBits(w.data().data(), w.data().size(), 4, 12), 0xFABu);
    EXPECT_EQ(referenceBits(w.data().data(), w.data().size(), 156, 8), 0x10u);  // past the end reads 0
}

TEST(MapImage, OneEntryHeaderAgainstHandAssembledBytes) {
    MapImage image = MapImage::standard({{"A", "xy"}}, {0xEE});
    Bytes bytes = image.build();
    const Bytes expected = {
        'K', 'V', 0, 1,               // leading bytes, entry count
        0, 0, 0, 1, 'A',              // key
        0, 0, 0, 2, 'x', 'y',         // value
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // no tables, empty regions
        0xEE,
    };
    EXPECT_EQ(bytes, expected);
    const ImageModel& m = image.model();
    ASSERT_EQ(m.entries.size(), 1u);
    EXPECT_EQ(m.entries[0].offset, 4u);
    EXPECT_EQ(m.entries[0].keyOffset, 8u);
    EXPECT_EQ(m.entries[0].valueOffset, 13u);
    EXPECT_EQ(m.nameSectionBeginBit, 15u * 8);
    EXPECT_EQ(m.nameSectionEndBit, 27u * 8);
    EXPECT_EQ(m.tileDataBeginBit, 27u * 8);
    EXPECT_EQ(cut(bytes, 10).size(), 10u);
}

TEST(MapImage, LyingLengthsAndPlacement) {
    MapImage image;
    image.add<LeadingBytes>(1, 2);
    HeaderSection& h = image.add<HeaderSection>();
    h.add("K", std::string("a\0b", 3));
    h.last().declaredValueLength = 7;
    h.declareCount(9);
    image.add<EmptyNameSection>(2, 1, 0x11).fillerBytes(2);
    Bytes bytes = image.build();
    EXPECT_EQ(bytes, (Bytes{1, 2, 0, 9, 0, 0, 0, 1, 'K', 0, 0, 0, 7, 'a', 0, 'b', 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0x11, 0x11}));

    TempDir dir;
    auto placed = writeMapFile(dir.file("two.quor"), {{bytes, 8, "a"}, {bytes, 100, "b"}}, 4);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].path, dir.file("two.quor") + "#a");
    EXPECT_EQ(placed[1].start, 100u);
    EXPECT_EQ(placed[1].end, 100u + bytes.size());
}

}  // namespace
