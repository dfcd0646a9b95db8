// Corrupt tile data from the writer's variants: child addresses that would send a descent back or
// out of its subtree, lists that run past their tile, odd widths and types, a map without type
// codes. Each decodes to fewer children or fewer lists, never to a crash, an overread or a hang.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "TileRoundTrip.h"
#include "TileSamples.h"
#include "support/MapFixture.h"
#include "support/TileMapGenerator.h"

namespace tiletest {
namespace {

using com::kest::quor::base::Map;

// The three-child tree every variant starts from.
ts::TileSpec baseTree() {
    ts::TileSpec root;
    fillSample(root, 0);
    fillSample(root.child(0), 1);
    fillSample(root.child(1), 2);
    fillSample(root.child(2), 3);
    fillSample(root.child(0).child(3), 4);
    return root;
}

struct Built {
    ts::MapImage image;
    std::vector<unsigned char> bytes;
    const ts::TileTreeModel& model() const { return ts::tileSectionOf(image).model(); }
    // Tile i's address as written.
    std::uint64_t at(std::size_t i) const { return model().tiles[i].address; }
};

Built build(ts::TileFormat f, ts::TileSpec root) {
    Built b{ts::namedTileMapImage(f, std::move(root), 5), {}};
    b.bytes = b.image.build();
    return b;
}

// Every kept tile with every kind decoded; the tiles in walking order.
std::vector<std::uint32_t> decodeAll(Map& m) {
    std::vector<std::uint32_t> visited;
    std::vector<TilePosition> stack(1);
    stack.back().setRoot(m);
    TileCursor c;
    while (!stack.empty()) {
        const TilePosition p = stack.back();
        stack.pop_back();
        c.setTile(p);
        c.decodeKindsUpTo(12);
        visited.push_back(c.position().address);
        for (std::uint32_t n = 4; n >= 1; --n) {
            TilePosition child;
            if (c.childPosition(child, n)) stack.push_back(child);
        }
    }
    return visited;
}

// seek ends on every address around the data, and lands only inside a tile's own data.
void seekEverywhere(Map& m, std::uint64_t from, std::uint64_t to) {
    TileCursor c;
    for (std::uint64_t p = from; p <= to; ++p) {
        if (!c.seek(m, static_cast<std::uint32_t>(p))) continue;
        ASSERT_LE(c.position().address, p);
        ASSERT_LT(p, c.tile().ownDataEnd());
    }
}

struct Variant {
    const char* name;
    std::function<void(ts::TileFormat&, ts::TileSpec&, const Built&)> corrupt;
    std::function<void(Map&, const Built& plain, const Built& corrupted)> expect;
};

using CorruptTiles = ts::MapFixture;

TEST_F(CorruptTiles, EachVariantGivesTheSoundResult) {
    const Built plain = build(sampleFormat(), baseTree());
    // Writing order: 0 root, 1 child 0, 2 its child 3, 3 child 1, 4 child 2.
    const std::vector<Variant> variants = {
        {"children out of order",
         [](ts::TileFormat&, ts::TileSpec& t, const Built& b) { t.childAddress[2] = b.at(3) - 1; },
         [](Map& m, const Built& b, const Built&) {
             TileCursor c;
             onRoot(c, m);
             EXPECT_EQ(c.childAddress(1), b.at(1));
             EXPECT_EQ(c.childAddress(2), b.at(3));
             EXPECT_EQ(c.childAddress(3), 0u);  // below child 1's address
             TilePosition p;
             ASSERT_TRUE(c.childPosition(p, 2));
             EXPECT_EQ(p.subtreeEnd, c.position().subtreeEnd);
         }},
        {"a child equal to the one before",
         [](ts::TileFormat&, ts::TileSpec& t, const Built& b) { t.childAddress[1] = b.at(1); },
         [](Map& m, const Built& b, const Built&) {
             TileCursor c;
             onRoot(c, m);
             EXPECT_EQ(c.childAddress(1), b.at(1));
             EXPECT_EQ(c.childAddress(2), 0u);
             EXPECT_EQ(c.childAddress(3), b.at(4));
             TilePosition p;
             ASSERT_TRUE(c.childPosition(p, 1));
             EXPECT_EQ(p.subtreeEnd, b.at(4));
         }},
        {"a child pointing back into its parent",
         [](ts::TileFormat&, ts::TileSpec& t, const Built& b) { t.childAddress[0] = b.at(0); },
         [](Map& m, const Built& b, const Built&) {
             TileCursor c;
             onRoot(c, m);
             EXPECT_EQ(c.childAddress(1), 0u);
             EXPECT_EQ(c.childAddress(2), b.at(3));
             // The own data now runs to child 1; the root's own lists still decode.
             EXPECT_EQ(c.tile().ownDataEnd(), b.at(3));
             c.decodeKindsUpTo(12);
             EXPECT_EQ(c.recordCount(3), b.model().tiles[0].kinds[3].records);
         }},
        {"a child at its parent's header end is kept",
         [](ts::TileFormat&, ts::TileSpec& t, const Built& b) { t.childAddress[0] = b.model().tiles[0].headerEnd; },
         [](Map& m, const Built& b, const Built&) {
             TileCursor c;
             onRoot(c, m);
             EXPECT_EQ(c.childAddress(1), b.model().tiles[0].headerEnd);
             c.decodeKindsUpTo(12);
             // No own data left: every list runs past it.
             EXPECT_EQ(c.listCount(0), 0u);
             EXPECT_EQ(c.tile().nextKind(), 13u);
         }},
        {"children beyond the subtree",
         [](ts::TileFormat&, ts::TileSpec& t, const Built& b) {
             t.childAddress[2] = b.model().tiles[0].subtreeEnd;
             t.child(0).childAddress[3] = b.at(3);  // the grandchild would lie in child 1
         },
         [](Map& m, const Built& b, const Built&) {
             TileCursor c;
             onRoot(c, m);
             EXPECT_EQ(c.childAddress(3), 0u);
             TilePosition one;
             ASSERT_TRUE(c.childPosition(one, 2));
             EXPECT_EQ(one.subtreeEnd, c.position().subtreeEnd);
             TilePosition zero;
             ASSERT_TRUE(c.childPosition(zero, 1));
             c.setTile(zero);
             EXPECT_EQ(c.childAddress(4), 0u);
             EXPECT_EQ(c.tile().ownDataEnd(), b.at(3));
         }},
        {"a runaway list empties its kind and the later ones",
         [](ts::TileFormat&, ts::TileSpec& t, const Built&) { t.cutKind = 4; },
         [](Map& m, const Built& b, const Built& corrupted) {
             TileCursor c;
             onRoot(c, m);
             c.decodeKindsUpTo(12);
             for (std::uint32_t k = 4; k < 13; ++k) {
                 EXPECT_EQ(c.listCount(k), 0u) << k;
                 EXPECT_EQ(c.recordCount(k), 0u) << k;
             }
             EXPECT_EQ(c.tile().nextKind(), 13u);
             const ts::TileModel& plainRoot = b.model().tiles[0];
             for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(c.recordCount(k), plainRoot.kinds[k].records) << k;
             // The rest of the tree is untouched.
             EXPECT_TRUE(decodesAsWritten(m, corrupted.model()));
         }},
        {"a runaway list of the last kind",
         [](ts::TileFormat&, ts::TileSpec& t, const Built&) { t.child(1).cutKind = 12; },
         [](Map& m, const Built&, const Built& corrupted) {
             EXPECT_TRUE(decodesAsWritten(m, corrupted.model()));
             TileCursor c;
             ASSERT_TRUE(c.seek(m, static_cast<std::uint32_t>(corrupted.model().tiles[3].headerEnd)));
             c.decodeKindsUpTo(12);
             EXPECT_EQ(c.listCount(12), 0u);
             EXPECT_GT(c.recordCount(11), 0u);
         }},
        {"a type field beyond the own list",
         [](ts::TileFormat&, ts::TileSpec& t, const Built&) {
             // Four own types (0 to 3): T = 2; 3 is the last index, so use a tile of three types.
             ts::TileSpec& tile = t.child(2);
             tile.areas.clear();
             tile.edges = {sampleEdge(0, 0)};
             tile.pois = {samplePoi(1, 1), samplePoi(2, 2)};
             tile.pois[0].typeField = 3;
         },
         [](Map& m, const Built&, const Built& corrupted) {
             EXPECT_EQ(corrupted.model().tiles[4].typeCodeWidth, 2u);
             EXPECT_EQ(corrupted.model().tiles[4].ownTypes.size(), 3u);
             EXPECT_TRUE(decodesAsWritten(m, corrupted.model()));
         }},
        {"delta widths of 0 and 33",
         [](ts::TileFormat& f, ts::TileSpec& t, const Built&) {
             f.edgeNodeBits = 6;  // room for a width field of 33
             f.areaPointBits = 6;
             t.edges[0].nodeWidthX = 0;
             t.edges[1].nodeWidthY = 33;
             t.areas[0].nodes[0].points->widthY = 0;
             t.areas[1].nodes[0].points->widthX = 33;
         },
         [](Map& m, const Built&, const Built& corrupted) {
             EXPECT_TRUE(decodesAsWritten(m, corrupted.model()));
         }},
        {"presence and own flags set without elements",
         [](ts::TileFormat&, ts::TileSpec& t, const Built&) {
             t.child(1).own[5] = true;
             t.child(1).presence[5] = true;
             t.child(2).own[0] = false;  // its elements of type 0 are then written with a raw field
             for (ts::Edge& e : t.child(2).edges) e.typeField = 0;
             for (ts::Area& a : t.child(2).areas) a.typeField = 0;
             for (ts::Poi& p : t.child(2).pois) p.typeField = 0;
         },
         [](Map& m, const Built&, const Built& corrupted) {
             EXPECT_TRUE(decodesAsWritten(m, corrupted.model()));
         }},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        ts::TileFormat f = sampleFormat();
        ts::TileSpec t = baseTree();
        v.corrupt(f, t, plain);
        const Built corrupted = build(f, t);
        Map* m = loadImage(corrupted.bytes);
        ASSERT_NE(m, nullptr);
        decodeAll(*m);
        v.expect(*m, plain, corrupted);
        const std::uint64_t begin = corrupted.model().beginBit;
        seekEverywhere(*m, begin - 2, corrupted.model().tiles[0].subtreeEnd + 2);
    }
}

TEST_F(CorruptTiles, ATileOfLevelThirtyTwoHasNoChildren) {
    // BB.BitSize 31: the root's children are one unit wide and may not announce any.
    ts::TileFormat f = sampleFormat();
    f.bitSize = 31;
    f.coordinateX = 1;
    f.coordinateY = 1;
    ts::TileSpec root;
    fillSample(root, 0);
    fillSample(root.child(3), 1);
    fillSample(root.child(3).child(0), 2);
    const Built b = build(f, root);
    Map* m = loadImage(b.bytes);
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    EXPECT_EQ(c.childAddress(4), b.at(1));
    TilePosition child;
    ASSERT_TRUE(c.childPosition(child, 4));
    EXPECT_EQ(child.box.max().x - child.box.min().x, 1u);
    c.setTile(child);
    for (std::uint32_t n = 1; n <= 4; ++n) EXPECT_EQ(c.childAddress(n), 0u) << n;
    EXPECT_EQ(c.tile().ownDataEnd(), child.subtreeEnd);
    c.decodeKindsUpTo(12);
    for (std::uint32_t k = 0; k < 13; ++k) EXPECT_EQ(c.recordCount(k), b.model().tiles[1].kinds[k].records) << k;
    EXPECT_EQ(decodeAll(*m).size(), 2u);
    seekEverywhere(*m, b.model().beginBit, b.model().tiles[0].subtreeEnd + 1);
    // The grandchild's records now lie in its parent's own data.
    ASSERT_TRUE(c.seek(*m, static_cast<std::uint32_t>(b.model().tiles[2].headerEnd)));
    EXPECT_EQ(c.position().address, b.at(1));
}

TEST_F(CorruptTiles, AMapWithoutTypeCodes) {
    ts::TileFormat f = sampleFormat();
    f.typeCount = 0;
    ts::TileSpec root;
    root.child(0);
    root.child(3).child(1);
    const Built b = build(f, root);
    Map* m = loadImage(b.bytes);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->localTypeCodes().size(), 0u);
    TileCursor c;
    onRoot(c, *m);
    // 205 reserved for the presence mask, then B = 4: 204 bytes in a 256-byte block.
    EXPECT_EQ(c.tile().bitsetBytes(), 4u);
    EXPECT_EQ(c.node()->usedSize(), 204u);
    EXPECT_EQ(c.node()->capacity(), 256u);
    EXPECT_EQ(c.tile().nextKind(), 13u);
    EXPECT_TRUE(c.ownTypes().empty());
    EXPECT_EQ(c.childAddress(1), b.at(1));
    EXPECT_EQ(c.childAddress(4), b.at(2));
    EXPECT_TRUE(decodesAsWritten(*m, b.model()));
    seekEverywhere(*m, b.model().beginBit, b.model().tiles[0].subtreeEnd + 1);
}

TEST_F(CorruptTiles, AKindWhoseTableWouldPassSixteenMebibytesIsEmpty) {
    // 8.5 million edges of two bits each (last bit and box bit) announce as many bounding boxes of
    // zero bits: their table of 4-byte offsets would take 34 MB.
    const std::uint32_t edges = 8500000;
    ts::TileFormat f;
    f.flags = {"edgeList", "edgeBBExists", "edgeBBMinCoordinateX"};
    f.coordinateX = 0;
    f.coordinateY = 0;
    f.typeCount = 1;
    ts::BitWriter tile;
    ts::writeTileHeader(tile, {true}, {true}, 0, {}, 32);
    tile.bits(1, 1);  // kind 0: the edge list
    for (std::uint32_t i = 0; i < edges; ++i) tile.bits(i + 1 == edges ? 3 : 1, 2);
    Map* m = loadEntries(f.entries(), tile.data());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    EXPECT_EQ(c.offsetWidth(), 4u);
    c.decodeKindsUpTo(12);
    EXPECT_EQ(c.recordCount(2), edges);
    EXPECT_EQ(c.columnWidth(2), 4u);  // bit length of 8499999 is 24
    EXPECT_EQ(c.listCount(6), 0u);
    EXPECT_EQ(c.tile().nextKind(), 13u);
    EXPECT_LT(c.node()->usedSize(), 1024u);
}


// Lists announced for a kind without fields of its own: the kind is never decoded and keeps the
// count its parents announced, but no table. Every table reader answers 0 for its lists (they
// used to read past the tile's block).
TEST_F(CorruptTiles, ListsAnnouncedForAKindThatIsNeverDecodedAreNotRead) {
    const std::uint32_t records = 600;
    // Bounding boxes (kind 6, no columns) of edges, node lists (kind 4, one column) of areas.
    for (const auto& [parent, kind] : {std::pair{2u, 6u}, std::pair{1u, 4u}}) {
        SCOPED_TRACE(kind);
        Map* m = loadImage(ts::unfieldedChildListsMap(parent, records).build());
        ASSERT_NE(m, nullptr);
        TileCursor c;
        onRoot(c, *m);
        c.decodeKindsUpTo(12);
        EXPECT_EQ(c.recordCount(parent), records);
        EXPECT_EQ(c.listCount(kind), records);
        EXPECT_EQ(c.decodedListCount(kind), 0u);
        EXPECT_EQ(c.tile().tablePosition(kind), 0u);
        EXPECT_EQ(c.columnWidth(kind), 0u);
        for (std::uint32_t i = 0; i < records; i += 7) {
            EXPECT_EQ(c.listAddress(kind, i), 0u) << i;
            EXPECT_EQ(c.column(kind, 0, i), 0u) << i;
        }
        EXPECT_EQ(c.listAddress(kind, records - 1), 0u);
        // The decoded parent still answers, and nothing past its lists.
        EXPECT_NE(c.listAddress(parent, 0), 0u);
        EXPECT_EQ(c.listAddress(parent, 1), 0u);
        EXPECT_EQ(c.columnWidth(parent), 2u);  // 600 child lists need 10 bits
        EXPECT_EQ(c.column(parent, 3, 0), 0u);
    }
}

}  // namespace
}  // namespace tiletest
