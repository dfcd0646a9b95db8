#include <gtest/gtest.h>

#include "SmdFiles.h"

namespace {

using velmo::test::SmdWriter;
using velmo::test::smd::entry;

TEST(SmdFileTest, HeaderBuilderWritesTheSmallestFileByteForByte) {
    // The 67-byte file of the format description: magic, preamble (end 67, type 1), version 0.3,
    // precision 1.0, typecodes "a", no property names.
    const SmdWriter::Bytes expected = {
        0x53, 0x4D, 0x44, 0x43, 0x00, 0x00, 0x00, 0x01, 0x07, 0x76, 0x65, 0x72, 0x73, 0x69, 0x6F, 0x6E, 0x03,
        0x30, 0x2E, 0x33, 0x09, 0x70, 0x72, 0x65, 0x63, 0x69, 0x73, 0x69, 0x6F, 0x6E, 0x08, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0xF0, 0x3F, 0x09, 0x74, 0x79, 0x70, 0x65, 0x63, 0x6F, 0x64, 0x65, 0x73, 0x02, 0x01,
        0x61, 0x0D, 0x70, 0x72, 0x6F, 0x70, 0x65, 0x72, 0x74, 0x79, 0x4E, 0x61, 0x6D, 0x65, 0x73, 0x00};
    SmdWriter w;
    SmdWriter::Header h;
    h.entries = {entry("version", SmdWriter::versionValue("0.3")), entry("precision", SmdWriter::precisionValue(1.0)),
                 entry("typecodes", SmdWriter::stringsValue({"a"})), entry("propertyNames", {})};
    const SmdWriter::SectionLayout layout = w.header(h);
    EXPECT_EQ(w.bytes(), expected);
    EXPECT_EQ(layout.start, 3u);
    EXPECT_EQ(layout.end, 67u);
}

TEST(SmdFileTest, DataSectionLayoutAndOverrides) {
    SmdWriter w;
    w.raw({0, 0});
    SmdWriter::DataSection s;
    s.typeIndexes = {1, 300};
    s.items = {{{0, 0, 1, 1}, {9, 9}}};
    s.refinements = {{0.5, {{{0, 0, 1, 1}, {7}}}, {}}, {2.0, {}, {}}};
    const SmdWriter::SectionLayout l = w.dataSection(s);
    const auto u32At = [](const SmdWriter& x, std::size_t at) {
        const SmdWriter::Bytes& b = x.bytes();
        return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
               static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    };
    EXPECT_EQ(l.start, 2u);
    EXPECT_EQ(u32At(w, l.start), l.end);
    EXPECT_EQ(w.bytes()[l.start + 4], 2);
    // Big-endian block length 4: count 2, then 1 and 300 (0x82 0x2C).
    EXPECT_EQ((SmdWriter::Bytes(w.bytes().begin() + 7, w.bytes().begin() + 15)),
              (SmdWriter::Bytes{0, 0, 0, 4, 2, 1, 0x82, 0x2C}));
    EXPECT_EQ(u32At(w, 15), l.refinementStarts[0]);
    EXPECT_EQ(l.treeStart, 19u);
    ASSERT_EQ(l.refinementStarts.size(), 2u);
    EXPECT_EQ(u32At(w, l.refinementStarts[0]), l.refinementStarts[1]);
    EXPECT_EQ(u32At(w, l.refinementStarts[1]), l.end);
    EXPECT_EQ(l.refinementTrees[0].rootOffset, l.refinementStarts[0] + 12);
    EXPECT_EQ(w.bytes()[l.tree.blockOffsets[0]], 9);

    SmdWriter v;
    SmdWriter::DataSection old;
    old.version03 = false;
    old.typeIndexes = {4};
    old.sectionEnd = 0;
    old.blockLength = -1;
    const SmdWriter::SectionLayout o = v.dataSection(old);
    EXPECT_EQ(u32At(v, 0), 0u);
    EXPECT_EQ((SmdWriter::Bytes(v.bytes().begin() + 5, v.bytes().begin() + 14)),
              (SmdWriter::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 4}));
    EXPECT_EQ(o.treeStart, 14u);
}

}  // namespace
