#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "MapTestSupport.h"
#include "engine/access/TileCursor.h"
#include "support/BitWriter.h"
#include "support/TileWriter.h"

namespace {

using namespace maptest;
using com::kest::quor::access::elementKindChildCount;
using com::kest::quor::access::TileCursor;
using com::kest::quor::access::TilePosition;

// The cursor on the map's root tile, taken to lie at the given depth.
void standOnRoot(TileCursor& cursor, Map& m, std::int32_t depth = 0) {
    TilePosition root;
    root.setRoot(m);
    root.depth = depth;
    cursor.setTile(root);
}

std::array<std::uint32_t, 13> listCounts(const TileCursor& cursor) {
    std::array<std::uint32_t, 13> counts{};
    for (std::uint32_t k = 0; k < 13; ++k) counts[k] = cursor.listCount(k);
    return counts;
}

std::array<std::uint32_t, 13> difference(const std::array<std::uint32_t, 13>& a, const std::array<std::uint32_t, 13>& b) {
    std::array<std::uint32_t, 13> d{};
    for (std::size_t k = 0; k < 13; ++k) d[k] = a[k] - b[k];
    return d;
}

Entries flags(std::initializer_list<const char*> names, Entries extra = {}) {
    Entries e = std::move(extra);
    for (const char* n : names) e.push_back({std::string("UseAttribute.") + n, "true"});
    return e;
}

TEST_F(MapFixture, KindsWithContentUnderFlagSets) {
    const struct {
        Entries entries;
        std::uint32_t kinds;  // bit k: kind k has content
    } cases[] = {
        {{}, 0},
        {flags({"areaList"}), 1u << 0},
        {flags({"areaList", "areaTypeCode"}), (1u << 0) | (1u << 1)},
        {flags({"edgeBBExists", "edgeBBMinCoordinateX"}), 1u << 6},
        {flags({"poiList", "poiNameList", "poiNameIndex"}), (1u << 0) | (1u << 3) | (1u << 9)},
        {flags({"edgeList", "edgeNodeList", "edgePointList", "edgePointCoordinateY"}),
         (1u << 0) | (1u << 2) | (1u << 7) | (1u << 12)},
        {flags({"areaNodeList", "areaPointList", "areaPointCoordinateX", "areaNameList", "areaNameType"}),
         (1u << 4) | (1u << 5) | (1u << 10)},
        {flags({"edgeNodeNameList", "edgeNodeNameIndex", "edgeNameList", "edgeNameType"}), (1u << 8) | (1u << 11)},
    };
    for (const auto& c : cases) {
        Map* m = loadEntries(c.entries);
        ASSERT_NE(m, nullptr);
        TileCursor cursor;
        standOnRoot(cursor, *m);
        for (std::uint32_t k = 0; k <= 13; ++k) {
            EXPECT_EQ(cursor.kindHasContent(k), ((c.kinds >> k) & 1u) != 0) << "kind " << k;
        }
        EXPECT_FALSE(cursor.kindHasContent(100));
    }
}

TEST(ElementKinds, ChildCounts) {
    const std::uint32_t expected[14] = {3, 2, 3, 1, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    for (std::uint32_t k = 0; k < 14; ++k) EXPECT_EQ(elementKindChildCount(k), expected[k]) << k;
}

struct SkipCase {
    const char* name;
    Entries entries;
    std::uint32_t kind;
    std::uint32_t depth;
    std::uint32_t typeWidth;
    std::function<void(velmo::testsupport::BitWriter&)> records;
    std::uint32_t bits;     // advanced, counted by hand from the record layouts
    std::uint32_t scanned;
    std::array<std::uint32_t, 3> running;
    std::array<std::uint32_t, 13> totals;
};

TEST_F(MapFixture, SkipElementListTable) {
    const SkipCase cases[] = {
        {"area points, width field 5 giving 3 and 4",
         flags({"areaPointList", "areaPointCoordinateX", "areaPointCoordinateY"}, {{"Size.AreaPointBits", "5"}}), 10, 0, 0,
         [](auto& w) {
             w.bits(0, 1), w.bits(3, 5), w.bits(5, 3), w.bits(4, 5), w.bits(9, 4);  // 1 + 5 + 3 + 5 + 4
             w.bits(0, 1), w.bits(0x7F, 7);                                      // 1 + 7
             w.bits(1, 1), w.bits(0, 7);
         },
         34, 3, {0, 0, 0}, {}},
        {"edges with Size.Flag 2",
         flags({"edgeList", "edgeTypeCode", "edgeOneWayFlag", "edgeBBExists", "edgeNodeList", "edgeNameList"},
               {{"Size.Flag", "2"}}),
         2, 0, 3,
         [](auto& w) {
             w.bits(0, 1), w.bits(5, 3), w.bits(3, 2), w.bits(1, 1), w.bits(0, 1);
             w.bits(1, 1), w.bits(2, 3), w.bits(0, 2), w.bits(0, 1), w.bits(1, 1);
         },
         16, 2, {1, 2, 1}, {0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0}},
        {"tile record without edges", flags({"areaList", "poiList"}), 0, 0, 0,
         [](auto& w) { w.bits(1, 1), w.bits(1, 1); }, 2, 1, {1, 0, 1}, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"area nodes with a width field of 0",
         flags({"areaNodeList", "areaDestNodeCoordinateX", "areaDestNodeCoordinateY", "areaPointList"},
               {{"Size.AreaNodeBits", "5"}}),
         4, 0, 0,
         [](auto& w) {
             w.bits(0, 1), w.bits(0, 5), w.bits(2, 5), w.bits(3, 2), w.bits(1, 1);  // 1 + 5 + 0 + 5 + 2 + 1
             w.bits(1, 1), w.bits(1, 2), w.bits(0, 1);                               // 1 + 0 + 2 + 1
         },
         18, 2, {1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"edge bounding box at depth 2",
         flags({"edgeBBExists", "edgeBBMinCoordinateX", "edgeBBMinCoordinateY", "edgeBBMaxCoordinateX",
                "edgeBBMaxCoordinateY"},
               {{"Size.CoordinateX", "20"}, {"Size.CoordinateY", "22"}}),
         6, 2, 0, [](auto& w) { w.bits(0, 18), w.bits(0, 20), w.bits(0, 18), w.bits(0, 20); }, 76, 1, {0, 0, 0}, {}},
        {"edge nodes",
         flags({"edgeNodeList", "edgeDestNodeCoordinateX", "edgeLengthDimension", "edgeLengthValue", "edgeReverseFlag",
                "edgeHasRoutingInformation", "edgeNodeNameList", "edgePointList"},
               {{"Size.EdgeNodeBits", "4"}, {"Size.EdgeLengthDimension", "2"}, {"Size.EdgeLengthValue", "3"}}),
         7, 0, 0,
         [](auto& w) {
             w.bits(0, 1), w.bits(5, 4), w.bits(0, 5), w.bits(0, 2), w.bits(0, 3), w.bits(0, 2), w.bits(1, 1), w.bits(1, 1);
             w.bits(1, 1), w.bits(0, 5), w.bits(0, 2), w.bits(0, 3), w.bits(0, 2), w.bits(0, 1), w.bits(1, 1);
         },
         34, 2, {1, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"point names without tables", flags({"poiNameList", "poiNameType", "poiNameIndex"}, {{"Size.NameTypeBits", "3"}}), 9,
         0, 0, [](auto& w) { w.bits(0, 1), w.bits(6, 3), w.bits(1, 1), w.bits(2, 3); }, 8, 2, {0, 0, 0}, {}},
        {"a list that never sets its last bit", flags({"poiList", "poiTypeCode"}), 3, 0, 2,
         [](auto& w) { w.bits(0, 32); }, 32, 11, {0, 0, 0}, {}},
    };
    for (const SkipCase& c : cases) {
        // A root tile with as many own types as the type-code width needs, the records after it.
        const unsigned types = c.typeWidth == 0 ? 0 : (1u << (c.typeWidth - 1)) + 1;
        velmo::testsupport::BitWriter w;
        c.records(w);
        w.align();
        std::size_t recordsOffset = 0;
        Entries entries = c.entries;
        for (auto& e : velmo::testsupport::typeCodeEntries(types)) entries.push_back(e);
        ts::MapImage image = ts::MapImage::standard(entries, velmo::testsupport::bareRootTile(types, w.data(), recordsOffset));
        Map* m = loadImage(image.build());
        ASSERT_NE(m, nullptr) << c.name;
        TileCursor cursor;
        standOnRoot(cursor, *m, static_cast<std::int32_t>(c.depth));
        ASSERT_EQ(cursor.typeCodeWidth(), c.typeWidth) << c.name;
        ASSERT_TRUE(cursor.kindHasContent(c.kind)) << c.name;
        const auto start = static_cast<std::uint32_t>(image.model().tileDataBeginBit + 8 * recordsOffset);
        // The header's own count for kind 0 stays out of the comparison.
        const std::array<std::uint32_t, 13> before = listCounts(cursor);
        m->reader().setPosition(start);
        std::uint32_t running[3] = {0, 0, 0};
        std::uint32_t records = 0;
        cursor.skipElementList(c.kind, running, records);
        EXPECT_EQ(m->reader().position() - start, c.bits) << c.name;
        EXPECT_EQ(records, c.scanned) << c.name;
        EXPECT_EQ((std::array<std::uint32_t, 3>{running[0], running[1], running[2]}), c.running) << c.name;
        EXPECT_EQ(difference(listCounts(cursor), before), c.totals) << c.name;
        cursor.clearChildCounts(c.kind);
        EXPECT_EQ(difference(listCounts(cursor), before), (std::array<std::uint32_t, 13>{})) << c.name;
    }
}

}  // namespace
