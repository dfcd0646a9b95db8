// The test writer's name section against bytes assembled by hand.
#include <gtest/gtest.h>

#include <vector>

#include "support/MapImageWriter.h"
#include "support/NameSectionWriter.h"

namespace {

namespace ts = velmo::testsupport;

TEST(NameSectionWriterTest, OneTextAndOneNumericTable) {
    ts::MapImage image;
    auto& names = image.add<ts::NameSection>(0u);
    names.text("T", {"b", "a"});
    auto& u = names.numeric(ts::NameTableKind::unsignedInteger, "N", 8);
    u.offset = 10;
    u.scaleExponent = -1;
    u.scaleMantissa = 5;
    const std::vector<unsigned char> bytes = image.build();

    const std::vector<unsigned char> expected = {
        0, 0, 0, 2,  0, 0, 0, 1,  0, 0, 0, 2,  // two tables, 1 index byte, 2 data bytes
        // "T": width 2 (largest offset 2), offset array at bit 0 to 6, texts at bytes 0 to 2
        1, 'T', 2,  0, 0, 0, 0,  0, 0, 0, 6,  0, 0, 0, 0,  0, 0, 0, 2,
        // "N": width 8, unsigned (-1), second word 0, offset 10, scale -1 and 5
        1, 'N', 8,  0xFF, 0xFF, 0xFF, 0xFF,  0, 0, 0, 0,  0, 0, 0, 10,  0xFF, 0xFF, 0, 5,
        0x18,      // offsets 0, 1, 2 in two bits each: 00 01 10 and two bits of padding
        'a', 'b',  // the texts in name order
    };
    EXPECT_EQ(bytes, expected);

    const ts::NameSectionModel& model = names.model();
    const std::uint64_t p = 8 * (12 + 19 + 19);
    EXPECT_EQ(model.beginBit, 0u);
    EXPECT_EQ(model.definitionsEndBit, p);
    EXPECT_EQ(model.endBit, 8 * expected.size());
    EXPECT_EQ(image.model().nameSectionEndBit, 8 * expected.size());
    ASSERT_EQ(model.tables.size(), 2u);
    const ts::NameTableModel& t = model.tables[0];
    EXPECT_EQ(t.number, 0u);
    EXPECT_EQ(t.nameType, "T");
    EXPECT_EQ(t.kind, ts::NameTableKind::text);
    EXPECT_EQ(t.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t.entryWidth, 2u);
    EXPECT_EQ(t.offsetArrayBit, p);
    EXPECT_EQ(t.offsetArrayEndBit, p + 6);
    EXPECT_EQ(t.textDataBit, p + 8);
    EXPECT_EQ(t.textDataEndBit, p + 24);
    EXPECT_EQ(model.tables[1].kind, ts::NameTableKind::unsignedInteger);
    EXPECT_EQ(model.tables[1].entryWidth, 8u);
}

TEST(NameSectionWriterTest, FeatureIndexAndOverrides) {
    ts::MapImage image;
    auto& names = image.add<ts::NameSection>(0u, true);
    auto& t = names.text("T", {"a", "b"});
    t.featureIndex = true;
    t.features = {{"b", {0x01020304u}}};
    t.overrides.kindWord = 0xFFFFFFFCu;
    names.featureSkippedNumber = 0xAABBCCDDu;
    names.dataRegionSize = 7;
    const std::vector<unsigned char> bytes = image.build();

    const std::vector<unsigned char> expected = {
        0, 0, 0, 1,  0, 0, 0, 1,  0, 0, 0, 7,  // the data region size lies
        1, 'T', 2,  0xFF, 0xFF, 0xFF, 0xFC,  0, 0, 0, 6,  0, 0, 0, 0,  0, 0, 0, 2,
        0x18, 'a', 'b',
        0xAA, 0xBB, 0xCC, 0xDD,  0, 0, 0, 1,  0, 0, 0, 4,
        // record: text "T", width 1 (largest offset 1), offsets at bits 0 to 3, data bytes 0 to 4
        1, 'T', 1,  0, 0, 0, 0,  0, 0, 0, 3,  0, 0, 0, 0,  0, 0, 0, 4,
        0x20,                    // offsets 0, 0, 1
        0x04, 0x03, 0x02, 0x01,  // the element number, little-endian
    };
    EXPECT_EQ(bytes, expected);
    const ts::NameTableModel& m = names.model().tables[0];
    EXPECT_TRUE(m.hasFeatureIndex);
    EXPECT_EQ(m.features, (std::vector<std::vector<std::uint32_t>>{{}, {0x01020304u}}));
    const std::uint64_t q = 8 * (expected.size() - 5);
    EXPECT_EQ(names.model().featureRecordsEndBit, q);
    EXPECT_EQ(m.featureOffsetBit, q);
    EXPECT_EQ(m.featureOffsetEndBit, q + 3);
    EXPECT_EQ(m.featureDataBit, q + 8);
    EXPECT_EQ(m.featureDataEndBit, q + 40);
}

}  // namespace
