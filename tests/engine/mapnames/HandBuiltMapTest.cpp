// A map laid out byte by byte without the test map writer, read through the map manager: the
// engine and an independent account of the layout agree.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "NameMapFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameManager.h"
#include "support/HandBuiltMap.h"

namespace mapnames {
namespace {

using namespace com::kest::quor::base;
using com::kest::base::KString;
using com::kest::quor::access::NameRecord;

std::vector<std::uint32_t> featuresOf(const Map& m, std::uint32_t table, std::uint32_t k) {
    NameRecord record(m.mapIndex(), table, k, 0);
    record.table = &m.names().table(table);
    return walk(record);
}

class HandBuiltMapTest : public NameMapFixture {
protected:
    Map* loadHandBuilt() {
        const std::string path = dir_.file("hand.kvdf");
        const std::vector<unsigned char> bytes = hand.file();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const auto start = static_cast<std::uint32_t>(hand.fileOffset);
        return load(path, start, start + static_cast<std::uint32_t>(hand.bytes.size()));
    }

    ts::HandBuiltMap hand = ts::handBuiltMap();
};

TEST_F(HandBuiltMapTest, LayoutIsTheOneCalculatedByHand) {
    // The fixture's own figures against a calculation on paper: a 94-byte header with an 801-byte
    // note puts the name section at byte 895; P = 8 x (895 + 12 + 25 + 21 + 28) = 7848; the
    // index region has 14 bytes, the data region 78, the feature index 12 + 60 + 7 + 35.
    EXPECT_EQ(hand.fileOffset % 2, 1u);
    EXPECT_EQ(hand.note.size(), 801u);
    EXPECT_EQ(hand.nameSectionBit, 8u * 895);
    EXPECT_EQ(hand.tables[0].offsetArrayBit, 7851u);
    EXPECT_EQ(hand.tables[0].offsetArrayEndBit, 7917u);
    EXPECT_EQ(hand.tables[0].textBit, 8000u);
    EXPECT_EQ(hand.tables[0].textEndBit, 8416u);
    EXPECT_EQ(hand.tables[1].offsetArrayBit, 7923u);
    EXPECT_EQ(hand.tables[1].offsetArrayEndBit, 7948u);
    EXPECT_EQ(hand.tables[1].textBit, 8440u);
    EXPECT_EQ(hand.tables[1].textEndBit, 8568u);
    EXPECT_EQ(hand.headerEndBit, 9495u);
    EXPECT_EQ(hand.bytes.size(), 1192u);
    // "Eichenstrasse" occupies bytes 1019 to 1031: across the block boundary at 1024.
    EXPECT_EQ(hand.crossingNameByte, 1019u);
    EXPECT_EQ(std::string(hand.bytes.begin() + 1019, hand.bytes.begin() + 1032), "Eichenstrasse");
}

TEST_F(HandBuiltMapTest, EngineReadsHeaderTablesNamesAndLists) {
    Map* m = loadHandBuilt();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->header().compileTime, hand.compileTime);
    EXPECT_EQ(m->header().nameFeatureIndex, 1u);
    EXPECT_EQ(std::string(m->publicProperties().at("Public.Note").c_str()), hand.note);
    EXPECT_EQ(m->reader().headerEnd(), hand.headerEndBit);

    const NameManager& names = m->names();
    EXPECT_EQ(names.startBit(), hand.nameSectionBit);
    ASSERT_EQ(names.tableCount(), 3u);
    EXPECT_EQ(names.indexRegionSize(), 14u);
    EXPECT_EQ(names.dataRegionSize(), 78u);
    EXPECT_EQ(names.nameFeatureIndexRegionSize(), 7u);
    EXPECT_EQ(names.nameFeatureDataRegionSize(), 35u);
    for (std::uint32_t t = 0; t < 2; ++t) {
        const ts::HandBuiltTable& expected = hand.tables[t];
        const NameTable& table = names.table(t);
        SCOPED_TRACE(expected.nameType);
        EXPECT_STREQ(table.typeName(), expected.nameType.c_str());
        EXPECT_EQ(table.kind(), nameKindText);
        EXPECT_EQ(table.entryWidth, expected.entryWidth);
        EXPECT_EQ(table.kindWord, expected.offsetArrayBit);
        EXPECT_EQ(table.secondWord, expected.offsetArrayEndBit);
        EXPECT_EQ(table.thirdWord, expected.textBit);
        EXPECT_EQ(table.fourthWord, expected.textEndBit);
        ASSERT_EQ(table.nameCount(), expected.names.size());
        std::vector<std::string> walked;
        for (std::string_view name : NameRange(table)) walked.emplace_back(name);
        EXPECT_EQ(walked, expected.names);
        for (std::uint32_t k = 0; k < expected.names.size(); ++k) {
            EXPECT_EQ(featuresOf(*m, t, k), expected.featureIndex ? expected.features[k] : std::vector<std::uint32_t>{})
                << k;
        }
        EXPECT_EQ(table.nameFeatureIndex != nullptr, expected.featureIndex);
    }
    // Five names need 3 index bits, four need 2.
    EXPECT_EQ(names.indexWidth(0), 3u);
    EXPECT_EQ(names.indexWidth(1), 2u);
    const NameFeatureIndex* index = names.table(0).nameFeatureIndex.get();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->entryWidth, 6u);
    EXPECT_EQ(index->offsetStart, 9165u);
    EXPECT_EQ(index->offsetEnd, 9201u);
    EXPECT_EQ(index->dataStart, 9248u);
    EXPECT_EQ(index->dataEnd, 9472u);

    // The unsigned table: 2k + 10, second word cleared, no index despite its record's width.
    const NameTable& numbers = names.table(2);
    EXPECT_STREQ(numbers.typeName(), "Hausnummer");
    EXPECT_EQ(numbers.kind(), nameKindUnsigned);
    EXPECT_EQ(numbers.secondWord, 0u);
    EXPECT_EQ(numbers.indexWidth, 10u);
    EXPECT_EQ(numbers.nameFeatureIndex, nullptr);
    KString text;
    ASSERT_TRUE(NameManager::getName(numbers, 0, text));
    EXPECT_EQ(text, "10");
    ASSERT_TRUE(NameManager::getName(numbers, 1000, text));
    EXPECT_EQ(text, "2010");

    // The tiles start right after the header block.
    m->reader().setPosition(static_cast<std::uint32_t>(hand.headerEndBit + 1));
    for (unsigned char expected : hand.tiles) EXPECT_EQ(m->reader().readByte(), expected);
}

// The name across the block boundary, twice: the second read comes from the block cache.
TEST_F(HandBuiltMapTest, NameAcrossTheBlockBoundary) {
    Map* m = loadHandBuilt();
    ASSERT_NE(m, nullptr);
    const NameTable& street = m->names().table(0);
    KString text;
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(NameManager::getName(street, static_cast<std::uint32_t>(hand.crossingName), text)) << pass;
        EXPECT_EQ(text, "Eichenstrasse") << pass;
    }
    ASSERT_TRUE(NameManager::getName(street, 3, text));
    EXPECT_EQ(text, "Lindenplatz");
}

}  // namespace
}  // namespace mapnames
