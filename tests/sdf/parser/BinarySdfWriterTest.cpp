#include <gtest/gtest.h>

#include <cstdint>

#include "support/BinarySdfWriter.h"

using velmo::test::BinarySdfWriter;
using velmo::test::Bytes;

// The fixture writer against the byte vectors of the format's own examples.
TEST(BinarySdfWriterTest, WritesTheFormatsExamples) {
    struct Number {
        std::uint64_t value;
        int groups;
        Bytes bytes;
    };
    const Number numbers[] = {
        {127, 1, {0x7F}},
        {128, 1, {0x81, 0x00}},
        {300, 1, {0x82, 0x2C}},
        {16383, 1, {0xFF, 0x7F}},
        {16384, 1, {0x81, 0x80, 0x00}},
        {1, 2, {0x80, 0x01}},
        {0x7FFFFFFF, 1, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
        {0x80000000, 1, {0x88, 0x80, 0x80, 0x80, 0x00}},
    };
    for (const Number& n : numbers) EXPECT_EQ(BinarySdfWriter::number(n.value, n.groups), n.bytes) << n.value;

    // Strings "a" and "b"; the root's property a holds string 1.
    const BinarySdfWriter writer({"a", "b"});
    EXPECT_EQ(writer.withoutMagic(BinarySdfWriter::node({{0, BinarySdfWriter::text(1)}})),
              (Bytes{0x02, 0x01, 0x61, 0x01, 0x62, 0x02, 0x01, 0x00, 0x01, 0x01}));
    EXPECT_EQ(BinarySdfWriter().bytes(BinarySdfWriter::node()), (Bytes{'$', 'c', 's', 'd', 'f', '$', 0x00, 0x02, 0x00}));
    EXPECT_EQ(writer.withoutMagic(BinarySdfWriter::node(
                  {{0, BinarySdfWriter::list({BinarySdfWriter::text(0), BinarySdfWriter::text(1)})},
                   {1, BinarySdfWriter::list({BinarySdfWriter::node()})}})),
              (Bytes{0x02, 0x01, 0x61, 0x01, 0x62, 0x02, 0x02, 0x00, 0x03, 0x02, 0x01, 0x00, 0x01, 0x01, 0x01, 0x03,
                     0x01, 0x02, 0x00}));
}

TEST(BinarySdfWriterTest, CorruptVariants) {
    const BinarySdfWriter writer({"a"});
    EXPECT_EQ(BinarySdfWriter({"a"}).rootType(1).withoutMagic(BinarySdfWriter::node()), (Bytes{0x01, 0x01, 0x61, 0x01, 0x00}));
    EXPECT_EQ(writer.withoutMagic(BinarySdfWriter::node({{0, BinarySdfWriter::bareType(4)}})),
              (Bytes{0x01, 0x01, 0x61, 0x02, 0x01, 0x00, 0x04}));
    EXPECT_EQ(BinarySdfWriter({"a"}).minimumGroups(2).withoutMagic(BinarySdfWriter::node({{0, BinarySdfWriter::text(0)}})),
              (Bytes{0x80, 0x01, 0x80, 0x01, 0x61, 0x02, 0x80, 0x01, 0x80, 0x00, 0x01, 0x80, 0x00}));
    EXPECT_EQ(BinarySdfWriter::truncated({1, 2, 3}, 2), (Bytes{1, 2}));
    EXPECT_EQ(BinarySdfWriter::countWithoutData(0x7FFFFFFF), (Bytes{'$', 'c', 's', 'd', 'f', '$', 0x87, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(BinarySdfWriter::lengthWithoutData(300), (Bytes{'$', 'c', 's', 'd', 'f', '$', 0x01, 0x82, 0x2C}));
    // Two levels: root.a = { a = {} } and root.a = [ [] ].
    EXPECT_EQ(BinarySdfWriter::nested(2, false), writer.bytes(BinarySdfWriter::node(
                                                     {{0, BinarySdfWriter::node({{0, BinarySdfWriter::node()}})}})));
    EXPECT_EQ(BinarySdfWriter::nested(2, true),
              writer.bytes(BinarySdfWriter::node({{0, BinarySdfWriter::list({BinarySdfWriter::list()})}})));
    EXPECT_EQ(BinarySdfWriter::nested(100000, false).size(), 6u + 6u + 3u * 99999u + 2u);
}
