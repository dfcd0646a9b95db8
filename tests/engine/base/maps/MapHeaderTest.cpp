#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "MapTestSupport.h"
#include "engine/base/MapGroups.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace {

using namespace maptest;
using com::kest::quor::access::Position;
using com::kest::quor::base::MapHeader;
using com::kest::quor::base::UseAttribute;
using com::kest::quor::routing::TypeCodeEntry;

using Field = std::function<double(const MapHeader&)>;

struct KeyCase {
    const char* key;
    const char* value;
    Field field;
    double expected;
};

// Expected values from the conversion rules: C integers with automatic base saturating in 32
// bits ("-1" wraps), decimals as much of the text as is a number, choice "cross" exactly, flag
// "true" anywhere.
TEST_F(MapFixture, EveryKeyOfTheTable) {
    const KeyCase cases[] = {
        {"BB.MaxX", "12.5", [](const MapHeader& h) { return h.maxX; }, 12.5},
        {"BB.MaxY", "-3e1", [](const MapHeader& h) { return h.maxY; }, -30.0},
        {"BB.MinX", "7.25abc", [](const MapHeader& h) { return h.minX; }, 7.25},
        {"BB.MinY", "abc", [](const MapHeader& h) { return h.minY; }, 0.0},
        {"Length.Unit", "0.5", [](const MapHeader& h) { return h.lengthUnit; }, 0.5},
        {"Overlap.Precision", "2", [](const MapHeader& h) { return h.overlapPrecision; }, 2.0},
        {"Shape.Precision", "0.125", [](const MapHeader& h) { return h.shapePrecision; }, 0.125},
        {"BB.AnchorX", "0x10", [](const MapHeader& h) { return h.anchorX; }, 16},
        {"BB.AnchorY", "010", [](const MapHeader& h) { return h.anchorY; }, 8},
        {"BB.BitSize", "12abc", [](const MapHeader& h) { return h.bitSize; }, 12},
        {"Public.Time.Compile", "1280448000", [](const MapHeader& h) { return h.compileTime; }, 1280448000},
        {"Public.Time.Data", "-1", [](const MapHeader& h) { return h.dataTime; }, 4294967295.0},
        {"Size.AllTypeCodeBitMask", "99999999999", [](const MapHeader& h) { return h.allTypeCodeBitMask; }, 4294967295.0},
        {"Size.AreaNodeBits", "4", [](const MapHeader& h) { return h.areaNodeBits; }, 4},
        {"Size.AreaPointBits", "6", [](const MapHeader& h) { return h.areaPointBits; }, 6},
        {"Size.CoordinateX", "0x18", [](const MapHeader& h) { return h.coordinateX; }, 24},
        {"Size.CoordinateY", "22", [](const MapHeader& h) { return h.coordinateY; }, 22},
        {"Size.EdgeLengthDimension", "3", [](const MapHeader& h) { return h.edgeLengthDimension; }, 3},
        {"Size.EdgeLengthValue", "9", [](const MapHeader& h) { return h.edgeLengthValue; }, 9},
        {"Size.EdgeNodeBits", "7", [](const MapHeader& h) { return h.edgeNodeBits; }, 7},
        {"Size.EdgePointBits", "8", [](const MapHeader& h) { return h.edgePointBits; }, 8},
        {"Size.Flag", "2", [](const MapHeader& h) { return h.flagBits; }, 2},
        {"Size.MaxTileDepth", "x", [](const MapHeader& h) { return h.maxTileDepth; }, 0},
        {"Size.NameTypeBits", "3", [](const MapHeader& h) { return h.nameTypeBits; }, 3},
        {"Size.SubTileAddress", "20", [](const MapHeader& h) { return h.subTileAddress; }, 20},
        {"Version.Major", "2", [](const MapHeader& h) { return h.versionMajor; }, 2},
        {"Version.Minor", "7", [](const MapHeader& h) { return h.versionMinor; }, 7},
        {"Order.area", "cross", [](const MapHeader& h) { return h.orderArea; }, 1},
        {"Order.edge", "Cross", [](const MapHeader& h) { return h.orderEdge; }, 0},
        {"Order.poi", "undefined", [](const MapHeader& h) { return h.orderPoi; }, 0},
        {"Block.NameFeatureIndex", "false", [](const MapHeader& h) { return h.nameFeatureIndex; }, 0},
        {"Block.NameIndex", "nottrue", [](const MapHeader& h) { return h.nameIndex; }, 1},
        {"UseAttribute.edgeList", "is true here", [](const MapHeader& h) { return h.useAttribute[com::kest::quor::base::edgeList]; }, 1},
        {"UseAttribute.poiList", "True", [](const MapHeader& h) { return h.useAttribute[com::kest::quor::base::poiList]; }, 0},
        {"UseAttribute.poiTypeCode", "true", [](const MapHeader& h) { return h.useAttribute[com::kest::quor::base::poiTypeCode]; }, 1},
    };
    for (const KeyCase& c : cases) {
        Map* m = loadEntries({{c.key, c.value}});
        ASSERT_NE(m, nullptr) << c.key;
        EXPECT_EQ(c.field(m->header()), c.expected) << c.key << " = " << c.value;
    }
    // Every flag key sets its own byte.
    for (std::uint32_t i = 0; i < com::kest::quor::base::kUseAttributeCount; ++i) {
        Map* m = loadEntries({{com::kest::quor::base::useAttributeKeys[i], "true"}});
        ASSERT_NE(m, nullptr);
        for (std::uint32_t j = 0; j < com::kest::quor::base::kUseAttributeCount; ++j) {
            EXPECT_EQ(m->header().useAttribute[j], i == j ? 1 : 0) << com::kest::quor::base::useAttributeKeys[i];
        }
    }
}

TEST_F(MapFixture, DefaultsOfAHeaderWithoutEntries) {
    Map* m = loadEntries({});
    ASSERT_NE(m, nullptr);
    const MapHeader& h = m->header();
    EXPECT_EQ(h.maxX, 180.0);
    EXPECT_EQ(h.minY, -90.0);
    EXPECT_EQ(h.lengthUnit, 1.0);
    EXPECT_EQ(h.overlapPrecision, -1.0);
    EXPECT_EQ(h.shapePrecision, 0.5);
    EXPECT_EQ(h.anchorX, 10u);
    EXPECT_EQ(h.anchorY, 20u);
    EXPECT_EQ(h.bitSize, 30u);
    EXPECT_EQ(h.coordinateX, 32u);
    EXPECT_EQ(h.edgeLengthValue, 8u);
    EXPECT_EQ(h.flagBits, 1u);
    EXPECT_EQ(h.maxTileDepth, 16u);
    EXPECT_EQ(h.subTileAddress, 32u);
    EXPECT_EQ(h.versionMinor, 6u);
    EXPECT_EQ(h.nameFeatureIndex, 1);
    EXPECT_EQ(h.nameIndex, 1);
    // Version 6 by default: anchor, box and a one-entry edge-length table.
    EXPECT_EQ(m->anchor(), (Position{10, 20}));
    EXPECT_TRUE(m->boundingBox().init());
    EXPECT_EQ(m->boundingBox().min(), (Position{0, 0}));
    ASSERT_EQ(m->edgeLengths().size(), 1u);
    EXPECT_EQ(m->edgeLengths()[0], 0.0);
    EXPECT_TRUE(m->publicProperties().empty());
}

TEST_F(MapFixture, VersionFiveLoadsWithoutTileSetup) {
    Map* m = loadEntries({{"Version.Minor", "5"}, {"BB.AnchorX", "1"}});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->anchor(), Position::invalid);
    EXPECT_FALSE(m->boundingBox().init());
    EXPECT_TRUE(m->edgeLengths().empty());
    EXPECT_EQ(m->decodeEdgeLength(0, 5), 0.0);
}

TEST_F(MapFixture, EdgeLengthTableAndCoordinateStep) {
    Map* m = loadEntries({{"Size.EdgeLengthDimension", "2"}, {"Size.EdgeLengthValue", "3"}, {"Length.Unit", "0.5"},
                          {"BB.BitSize", "8"}, {"Size.CoordinateX", "20"}, {"Size.CoordinateY", "22"}});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->edgeLengths(), (com::kest::base::KVector<double>{0, 4, 12, 28}));
    // table[2] + 2^2 * 3 * unit
    EXPECT_EQ(m->decodeEdgeLength(2, 3), 12.0 + 4 * 3 * 0.5);
    EXPECT_EQ(m->decodeEdgeLength(4, 3), 0.0);
    EXPECT_EQ(m->coordinateStep(), 32u);
    Map* other = loadEntries({{"BB.BitSize", "10"}, {"Size.CoordinateX", "20"}, {"Size.CoordinateY", "20"}});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(m->jointCoordinateStep(other->mapIndex()), 32u + 8u);
    EXPECT_EQ(m->jointCoordinateStep(60000), 32u);
    // 32 - 0 - 0 = 32: 2 << 32 is held at the largest step, and a sum with it stays there.
    Map* wide = loadEntries({{"BB.BitSize", "0"}, {"Size.CoordinateX", "0"}, {"Size.CoordinateY", "0"}});
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->coordinateStep(), 0xFFFFFFFFu);
    EXPECT_EQ(wide->jointCoordinateStep(m->mapIndex()), 0xFFFFFFFFu);
    // 2 << 30 still fits; widths beyond 32 - BB.BitSize give a negative exponent, counted as 0.
    Map* coarse = loadEntries({{"BB.BitSize", "1"}, {"Size.CoordinateX", "1"}, {"Size.CoordinateY", "3"}});
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(coarse->coordinateStep(), 0x80000000u);
    Map* fine = loadEntries({{"BB.BitSize", "8"}, {"Size.CoordinateX", "30"}, {"Size.CoordinateY", "26"}});
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->coordinateStep(), 2u);
}

TEST_F(MapFixture, PublicKeysAndLongValues) {
    std::string longValue(1025, 'v');
    longValue[1000] = '\0';
    longValue[1024] = 'w';
    Map* m = loadEntries({{"Public.Name", "Testland"}, {"Public.Long", longValue}, {"Unknown.Key", "5"},
                          {"Public.Time.Compile", "77"}, {"bb.maxx", "1"}});
    ASSERT_NE(m, nullptr);
    const auto& p = m->publicProperties();
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(p.at("Public.Name"), "Testland");
    EXPECT_EQ(std::string(p.at("Public.Long").c_str()), std::string(1000, 'v') + "w");
    EXPECT_EQ(p.at("Public.Time.Compile"), "77");
    EXPECT_EQ(m->header().compileTime, 77u);
    EXPECT_EQ(m->header().maxX, 180.0);  // keys are case-sensitive
}

TEST_F(MapFixture, LimitsOfCountKeyAndValue) {
    Entries many;
    for (int i = 0; i < 2048; ++i) many.push_back({"Public.K" + std::to_string(i), "v"});
    Map* m = loadEntries(many);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->publicProperties().size(), 2048u);
    many.push_back({"Public.Last", "v"});
    EXPECT_EQ(loadEntries(many), nullptr);

    EXPECT_NE(loadEntries({{"Public." + std::string(249, 'k'), "v"}}), nullptr);  // 256 bytes
    EXPECT_EQ(loadEntries({{"Public." + std::string(250, 'k'), "v"}}), nullptr);
    EXPECT_NE(loadEntries({{"Public.V", std::string(131072, 'x')}}), nullptr);
    EXPECT_EQ(loadEntries({{"Public.V", std::string(131073, 'x')}}), nullptr);
}

TEST_F(MapFixture, RoundTripAgainstTheWritersModel) {
    ts::MapImage image = ts::MapImage::standard({{"Public.A", "alpha"}, {"Size.Flag", "2"}, {"Public.B", "beta"}},
                                                {1, 2, 3, 4});
    auto bytes = image.build();
    const ts::ImageModel& model = image.model();
    auto placed = ts::writeMapFile(dir_.file("big.kvdf"), {{bytes, 4096, ""}}, 5000);
    Map* inside = load(placed[0]);
    Map* alone = loadImage(bytes);
    ASSERT_TRUE(inside && alone);
    for (Map* m : {inside, alone}) {
        EXPECT_EQ(m->reader().headerEnd(), model.nameSectionEndBit - 1);
        EXPECT_EQ(m->names().startBit(), model.nameSectionBeginBit);
        EXPECT_EQ(m->header().flagBits, 2u);
        for (const ts::HeaderEntryModel& e : model.entries) {
            if (e.key.rfind("Public.", 0) == 0) {
                EXPECT_EQ(std::string(m->publicProperties().at(e.key.c_str()).c_str()), e.value);
            }
        }
        // Tile data begins right after the mark.
        m->reader().setPosition(static_cast<std::uint32_t>(model.tileDataBeginBit));
        EXPECT_EQ(m->reader().readUInt32(), 0x01020304u);
    }
}

TEST_F(MapFixture, TypeCodesFiledAtLocalNumbersAndWithdrawn) {
    Map* m = loadEntries({{"TypeCode.41000001", "3;a|Point|"}, {"TypeCode.41000002", "1;b|LineString|"}});
    ASSERT_NE(m, nullptr);
    const char* code = com::kest::quor::base::TypeCode::lookup(false, "41000001");
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(m->localTypeCodes().size(), 4u);
    EXPECT_EQ(m->localTypeCodes()[3], code);
    EXPECT_EQ(m->localTypeCodes()[0], nullptr);
    EXPECT_EQ(m->localTypeCodes()[2], nullptr);
    EXPECT_EQ(m->localTypeCodes()[1], com::kest::quor::base::TypeCode::lookup(false, "41000002"));
    TypeCodeEntry* entry = TypeCodeEntry::existing(code);
    ASSERT_NE(entry, nullptr);
    const std::uint16_t index = m->mapIndex();
    EXPECT_EQ(entry->definitionCount, 1u);
    EXPECT_EQ(entry->localNumber(index), 3);
    release(m);
    EXPECT_EQ(entry->definitionCount, 0u);
    EXPECT_EQ(entry->definitionCountIn(index), 0u);
    EXPECT_EQ(entry->localNumber(index), -1);
}

TEST_F(MapFixture, OutOfRangeLocalNumbersFailAndAreWithdrawn) {
    for (const char* value : {"65536;a|Point|", "-1;a|Point|"}) {
        EXPECT_EQ(loadEntries({{"TypeCode.41000003", value}}), nullptr) << value;
        TypeCodeEntry* entry = TypeCodeEntry::existing(com::kest::quor::base::TypeCode::lookup(false, "41000003"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->definitionCount, 0u);
    }
    EXPECT_NE(loadEntries({{"TypeCode.41000003", "65535;a|Point|"}}), nullptr);
}

TEST_F(MapFixture, GroupsReachTheGroupTableWithTheMapIndex) {
    Map* m = loadEntries({{"Public.X", "1"}, {"Groups", "country=Testland"}});
    Map* n = loadEntries({{"Groups", ""}});
    ASSERT_TRUE(m && n);
    auto& table = com::kest::quor::base::mapGroupTable();
    table.parsePending();
    const auto* entries = table.mapEntries(m->mapIndex());
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_STREQ((*entries)[0]->value, "Testland");
    EXPECT_EQ((*entries)[0]->mapIndex, m->mapIndex());
    const auto* none = table.mapEntries(n->mapIndex());
    EXPECT_TRUE(none == nullptr || none->empty());
}

struct CorruptCase {
    const char* name;
    std::function<std::vector<unsigned char>()> image;
};

TEST_F(MapFixture, CorruptHeadersGiveNoMap) {
    auto withEntry = [](std::function<void(ts::HeaderSection::Entry&)> lie) {
        ts::MapImage image;
        image.add<ts::LeadingBytes>();
        auto& h = image.add<ts::HeaderSection>();
        h.add("Public.A", "value");
        lie(h.last());
        image.add<ts::EmptyNameSection>();
        return image.build();
    };
    const auto full = ts::MapImage::standard({{"Public.A", "value"}, {"Public.B", "other"}}).build();
    const CorruptCase cases[] = {
        {"key length 257", [&] { return withEntry([](auto& e) { e.declaredKeyLength = 257; }); }},
        {"value length 131073", [&] { return withEntry([](auto& e) { e.declaredValueLength = 131073; }); }},
        {"value longer than the file", [&] { return withEntry([](auto& e) { e.declaredValueLength = 5000; }); }},
        {"cut inside an entry", [&] { return ts::cut(full, 20); }},
        {"cut inside a length", [&] { return ts::cut(full, 6); }},
        {"cut before the name section", [&] { return ts::cut(full, full.size() - 12); }},
        {"cut inside the name section", [&] { return ts::cut(full, full.size() - 5); }},
        {"x width 33", [] { return ts::MapImage::standard({{"Size.CoordinateX", "33"}}).build(); }},
        {"flag width 0xFFFFFFFF", [] { return ts::MapImage::standard({{"Size.Flag", "-1"}}).build(); }},
        {"edge-length dimension 21", [] { return ts::MapImage::standard({{"Size.EdgeLengthDimension", "21"}}).build(); }},
        {"a name table", [] {
             ts::MapImage image;
             image.add<ts::LeadingBytes>();
             image.add<ts::HeaderSection>();
             image.add<ts::EmptyNameSection>(0, 0, 0, 1);
             return image.build();
         }},
        {"regions past 2^32 bits", [] {
             ts::MapImage image;
             image.add<ts::LeadingBytes>();
             image.add<ts::HeaderSection>();
             image.add<ts::EmptyNameSection>(0x10000000u, 0x10000000u).fillerBytes(0);
             return image.build();
         }},
        {"count 2049", [] {
             ts::MapImage image;
             image.add<ts::LeadingBytes>();
             image.add<ts::HeaderSection>().add("Public.A", "v").declareCount(2049);
             return image.build();
         }},
    };
    for (const CorruptCase& c : cases) {
        Map* m = nullptr;
        EXPECT_NO_THROW(m = loadImage(c.image())) << c.name;
        EXPECT_EQ(m, nullptr) << c.name;
    }
    // The accepted neighbours of the widths.
    EXPECT_NE(loadEntries({{"Size.CoordinateX", "32"}, {"Size.EdgeLengthDimension", "20"}}), nullptr);
    // Name regions inside 2^32 bits are skipped even when the file is shorter.
    ts::MapImage skipped;
    skipped.add<ts::LeadingBytes>();
    skipped.add<ts::HeaderSection>();
    skipped.add<ts::EmptyNameSection>(3, 4);
    auto bytes = skipped.build();
    Map* m = loadImage(bytes);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->reader().headerEnd(), skipped.model().nameSectionEndBit - 1);
    EXPECT_EQ(m->names().indexRegionSize(), 3u);
    EXPECT_EQ(m->names().dataRegionSize(), 4u);
}

}  // namespace
