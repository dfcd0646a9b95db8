// Tile headers and record lists decoded from maps of the test writer, against the writer's model.
#include <gtest/gtest.h>

#include <random>

#include "TileRoundTrip.h"
#include "TileSamples.h"
#include "engine/access/TileCache.h"
#include "engine/base/MapManager.h"
#include "support/MapFixture.h"
#include "support/TileMapGenerator.h"

namespace tiletest {
namespace {

using com::kest::quor::access::decodedTileBytes;
using com::kest::quor::access::DecodedTile;
using com::kest::quor::access::Position;
using com::kest::quor::access::TileNode;
using com::kest::quor::base::Map;

class TileDecode : public ts::MapFixture {
protected:
    Map* loadNamed(ts::TileFormat& format, ts::TileSpec root) {
        image_ = ts::namedTileMapImage(format, std::move(root), 5);
        return loadImage(image_.build());
    }
    const ts::TileTreeModel& model() const { return ts::tileSectionOf(image_).model(); }

    ts::MapImage image_;
};

TEST_F(TileDecode, EveryTableEqualsTheModelUnderSeveralFlagSets) {
    struct Variant {
        const char* name;
        ts::TileFormat format;
    };
    std::vector<Variant> variants;
    variants.push_back({"every flag", sampleFormat()});
    variants.push_back({"lists without side fields",
                        sampleFormat().without({"areaTypeCode", "areaStartNodeCoordinateX", "areaStartNodeCoordinateY",
                                                "areaDestNodeCoordinateX", "areaDestNodeCoordinateY", "areaPointCoordinateX",
                                                "areaPointCoordinateY", "edgeTypeCode", "edgeStartNodeCoordinateX",
                                                "edgeStartNodeCoordinateY", "edgeOneWayFlag", "edgeBBMinCoordinateX",
                                                "edgeBBMinCoordinateY", "edgeBBMaxCoordinateX", "edgeBBMaxCoordinateY",
                                                "edgeDestNodeCoordinateX", "edgeDestNodeCoordinateY", "edgeLengthDimension",
                                                "edgeLengthValue", "edgeReverseFlag", "edgeHasRoutingInformation",
                                                "edgePointCoordinateX", "edgePointCoordinateY", "poiTypeCode",
                                                "poiCoordinateX", "poiCoordinateY"})});
    variants.push_back({"names without name types",
                        sampleFormat().without({"areaNameType", "edgeNameType", "poiNameType", "edgeNodeNameType"})});
    variants.push_back({"no area list", sampleFormat().without({"areaList"})});
    for (Variant& v : variants) {
        Map* m = loadNamed(v.format, sampleTree());
        ASSERT_NE(m, nullptr) << v.name;
        EXPECT_TRUE(decodesAsWritten(*m, model())) << v.name;
        // Every root starts right after the header's name tables.
        TilePosition root;
        root.setRoot(*m);
        EXPECT_EQ(root.address, image_.model().tileDataBeginBit) << v.name;
        EXPECT_EQ(root.address, model().tiles[0].address) << v.name;
    }
}

TEST_F(TileDecode, UnstoredKindsTakeNoBits) {
    // Without the area list the tile's list header holds the edge and point bits only.
    ts::TileFormat f = sampleFormat().without({"areaList"});
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    c.decodeKindsUpTo(3);
    EXPECT_EQ(c.listAddress(2, 0), c.listAddress(0, 0) + 2);
    EXPECT_EQ(c.listCount(1), 0u);
    EXPECT_EQ(c.recordCount(1), 0u);
    EXPECT_EQ(c.column(0, 1, 0), 0u);
    // Kind 1 is not stored, so the next kind after kind 3 is 4, and areas have no node lists.
    EXPECT_EQ(c.tile().nextKind(), 4u);
    c.decodeKindsUpTo(12);
    EXPECT_EQ(c.listCount(4), 0u);
    EXPECT_EQ(c.listCount(10), 0u);
}

TEST_F(TileDecode, DecodingGrowsTheBufferToThePowerOfTwoOfItsTables) {
    ts::TileFormat f = sampleFormat();
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    const ts::TileModel& t = model().tiles[0];
    TileCursor c;
    onRoot(c, *m);
    EXPECT_EQ(c.node()->usedSize(), t.bitsetBytes() + 200);
    const std::uint32_t before = decodedTileBytes;
    const std::uint32_t headerCapacity = c.node()->capacity();
    c.decodeKindsUpTo(12);
    EXPECT_EQ(c.node()->usedSize(), t.decodedSize());
    EXPECT_EQ(c.node()->capacity(), powerOfTwoAbove(t.decodedSize()));
    EXPECT_EQ(decodedTileBytes - before, c.node()->capacity() - headerCapacity);
    EXPECT_GT(c.node()->capacity(), headerCapacity);
}

TEST_F(TileDecode, DecodingTheSameKindsAgainReadsNothing) {
    ts::TileFormat f = sampleFormat();
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    c.decodeKindsUpTo(3);
    const std::uint32_t used = c.node()->usedSize();
    m->reader().setPosition(12345);
    c.decodeKindsUpTo(3);
    c.decodeKindsUpTo(1);
    EXPECT_EQ(m->reader().position(), 12345u);
    EXPECT_EQ(c.node()->usedSize(), used);
    // A second cursor on the same tile finds the kinds decoded.
    TileCursor other;
    onRoot(other, *m).decodeKindsUpTo(3);
    EXPECT_EQ(m->reader().position(), 12345u);
    EXPECT_EQ(c.node()->referenceCount, 3);
}

TEST_F(TileDecode, SetTileTwiceKeepsOneReference) {
    ts::TileFormat f = sampleFormat();
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    TileNode* node = c.node();
    c.setTile(c.position());
    EXPECT_EQ(c.node(), node);
    EXPECT_EQ(node->referenceCount, 2);
    c.releaseTile();
    EXPECT_EQ(node->referenceCount, 1);
    EXPECT_FALSE(c.hasTile());
    EXPECT_EQ(c.position().map, nullptr);
}

TEST_F(TileDecode, SeekFindsTheTileOfEveryRecord) {
    ts::TileFormat f = sampleFormat();
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    for (const ts::TileModel& t : model().tiles) {
        std::vector<std::uint64_t> addresses;
        for (const auto* list : {&t.areas, &t.edges, &t.pois}) {
            for (const ts::ElementModel& e : *list) {
                addresses.push_back(e.recordAddress);
                addresses.insert(addresses.end(), e.nodeAddresses.begin(), e.nodeAddresses.end());
            }
        }
        for (unsigned k = 0; k < 13; ++k) {
            for (std::uint64_t a : t.kinds[k].listAddresses) addresses.push_back(a);
        }
        for (std::uint64_t a : addresses) {
            c.releaseTile();
            ASSERT_TRUE(c.seek(*m, static_cast<std::uint32_t>(a))) << a;
            EXPECT_EQ(c.position().address, t.address) << a;
            EXPECT_EQ(c.position().depth, t.depth) << a;
            EXPECT_EQ(c.position().box.min().x, t.lower.x) << a;
            EXPECT_EQ(c.position().box.max().y, t.upper.y) << a;
            EXPECT_EQ(c.position().subtreeEnd, t.subtreeEnd) << a;
            EXPECT_EQ(c.node()->referenceCount, 2) << a;
        }
    }
}

TEST_F(TileDecode, SeekFailsOnFirstBitsAndBeyondTheData) {
    ts::TileFormat f = sampleFormat();
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    for (const ts::TileModel& t : model().tiles) {
        EXPECT_FALSE(c.seek(*m, static_cast<std::uint32_t>(t.address))) << t.address;
        EXPECT_FALSE(c.hasTile());
    }
    const std::uint64_t end = model().tiles[0].subtreeEnd;
    EXPECT_FALSE(c.seek(*m, static_cast<std::uint32_t>(end + 1)));
    // The last bit of the data lies in the last tile written, when it has own data there.
    EXPECT_TRUE(c.seek(*m, static_cast<std::uint32_t>(end - 1)));
    EXPECT_EQ(c.position().address, model().tiles.back().address);
}

TEST_F(TileDecode, SeekInsideTheCurrentTileChangesNothing) {
    ts::TileFormat f = sampleFormat();
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    const ts::TileModel& t = model().tiles[1];
    TileCursor c;
    ASSERT_TRUE(c.seek(*m, static_cast<std::uint32_t>(t.headerEnd)));
    TileNode* node = c.node();
    const std::uint32_t bytes = decodedTileBytes;
    const std::size_t cached = com::kest::quor::access::TileCache::instance().size();
    for (std::uint64_t p = t.address; p < t.ownDataEnd; p += 7) {
        EXPECT_TRUE(c.seek(*m, static_cast<std::uint32_t>(p)));
        EXPECT_EQ(c.node(), node);
    }
    EXPECT_EQ(decodedTileBytes, bytes);
    EXPECT_EQ(com::kest::quor::access::TileCache::instance().size(), cached);
    EXPECT_EQ(node->referenceCount, 2);
}

TEST_F(TileDecode, ChildPositionsWrapInXAndHoldInY) {
    ts::TileFormat f = sampleFormat();
    f.anchorX = 0xFF000000u;
    f.anchorY = 0xFF800000u;
    f.bitSize = 8;  // a side of 0x1000000
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TileCursor c;
    TilePosition root;
    root.setRoot(*m);
    EXPECT_EQ(root.box.max(), (Position{0, 0xFFFFFFFFu}));
    c.setTile(root);
    const ts::TileModel& r = model().tiles[0];
    const struct {
        std::uint32_t n;
        bool present;
        Position lower, upper;
    } cases[] = {
        {1, true, {0xFF000000u, 0xFF800000u}, {0xFF800000u, 0xFFFFFFFFu}},
        {2, false, {}, {}},
        {3, true, {0xFF800000u, 0xFF800000u}, {0, 0xFFFFFFFFu}},
        {4, true, {0xFF800000u, 0xFFFFFFFFu}, {0, 0xFFFFFFFFu}},
    };
    for (const auto& k : cases) {
        TilePosition child;
        child.map = m;
        ASSERT_EQ(c.childPosition(child, k.n), k.present) << k.n;
        if (!k.present) {
            EXPECT_EQ(child.map, nullptr);
            continue;
        }
        EXPECT_EQ(child.map, m);
        EXPECT_EQ(child.depth, 1);
        EXPECT_EQ(child.address, r.children[k.n - 1]);
        EXPECT_EQ(child.box.min(), k.lower) << k.n;
        EXPECT_EQ(child.box.max(), k.upper) << k.n;
        EXPECT_EQ(child.subtreeEnd, model().tiles[static_cast<std::size_t>(r.childTiles[k.n - 1])].subtreeEnd) << k.n;
    }
    // Child 1 ends where child 3 begins; child 4's subtree is the root's last.
    TilePosition one;
    TilePosition three;
    TilePosition four;
    c.childPosition(one, 1);
    c.childPosition(three, 3);
    c.childPosition(four, 4);
    EXPECT_EQ(one.subtreeEnd, three.address);
    EXPECT_EQ(three.subtreeEnd, four.address);
    EXPECT_EQ(four.subtreeEnd, root.subtreeEnd);
    for (std::uint32_t n : {0u, 5u, 100u}) {
        TilePosition none;
        none.map = m;
        EXPECT_FALSE(c.childPosition(none, n));
        EXPECT_EQ(none.map, nullptr);
        EXPECT_EQ(c.childAddress(n), 0u);
    }
    // The centre of child 1: a quarter of the root's side in from its lower corner.
    c.setTile(one);
    EXPECT_EQ(c.tileCentre(), (Position{0xFF400000u, 0xFFC00000u}));
    c.setTile(three);
    EXPECT_EQ(c.tileCentre(), (Position{0xFFC00000u, 0xFFC00000u}));
}

TEST_F(TileDecode, ARootOfBitSizeZeroCoversTheGlobe) {
    ts::TileFormat f = sampleFormat();
    f.bitSize = 0;
    f.anchorX = 0x100;
    f.anchorY = 0x200;
    f.coordinateX = 24;
    f.coordinateY = 24;
    Map* m = loadNamed(f, sampleTree());
    ASSERT_NE(m, nullptr);
    TilePosition root;
    root.setRoot(*m);
    EXPECT_EQ(root.box.min(), (Position{0x100, 0x200}));
    EXPECT_EQ(root.box.max(), (Position{0xFF, 0xFFFFFFFFu}));
    TileCursor c;
    c.setTile(root);
    TilePosition child;
    ASSERT_TRUE(c.childPosition(child, 4));
    EXPECT_EQ(child.box.min(), (Position{0x80000100u, 0x80000200u}));
    EXPECT_EQ(child.box.max(), (Position{0x100, 0xFFFFFFFFu}));
    EXPECT_TRUE(decodesAsWritten(*m, model()));
}

TEST_F(TileDecode, OffsetWidthFollowsTheOwnDataSpan) {
    // The root's own data ends at its first child: a span of 256 bits takes 1-byte offsets, 257
    // bits 2 bytes. The child's address is set by hand; the bits there are not looked at.
    ts::TileFormat f = sampleFormat();
    ts::TileSpec tree;
    tree.pois = {samplePoi(1, 1)};  // with names
    for (std::uint32_t i = 0; i < 40; ++i) tree.child(0).pois.push_back(samplePoi(2, i));
    const std::uint64_t begin = [&] {
        ts::TileFormat g = f;
        ts::MapImage probe = ts::namedTileMapImage(g, tree, 5);
        probe.build();
        return probe.model().tileDataBeginBit;
    }();
    for (const auto& [span, width] : {std::pair{256u, 1u}, std::pair{257u, 2u}, std::pair{65536u, 2u}}) {
        ts::TileSpec t = tree;
        t.childAddress[0] = begin + span;
        if (span > 1000) {
            for (std::uint32_t i = 0; i < 3000; ++i) t.child(0).pois.push_back(samplePoi(2, i));
        }
        Map* m = loadNamed(f, t);
        ASSERT_NE(m, nullptr);
        TileCursor c;
        onRoot(c, *m);
        EXPECT_EQ(c.tile().ownDataEnd(), begin + span) << span;
        EXPECT_EQ(c.offsetWidth(), width) << span;
        c.decodeKindsUpTo(12);
        EXPECT_EQ(c.listAddress(3, 0), model().tiles[0].kinds[3].listAddresses[0]) << span;
        EXPECT_EQ(c.listAddress(9, 0), model().tiles[0].kinds[9].listAddresses[0]) << span;
    }
}

TEST_F(TileDecode, ColumnWidthFollowsTheLargestCount) {
    // One area whose single node list announces `count` point lists. F = L / 8 + 1 with L the bit
    // length of count - 1: 128 gives 7 bits and one byte, 129 gives 8 bits and two bytes, and so
    // does 256 (one byte wider than its values need).
    for (const auto& [count, width] :
         {std::pair{1u, 1u}, std::pair{2u, 1u}, std::pair{128u, 1u}, std::pair{129u, 2u}, std::pair{256u, 2u}}) {
        ts::TileFormat f = sampleFormat();
        ts::TileSpec t;
        ts::Area a = sampleArea(1, 0);
        a.nodes.clear();
        for (std::uint32_t i = 0; i < count; ++i) a.nodes.push_back({{1, 1}, pointList({{1, 0}})});
        t.areas = {a};
        Map* m = loadNamed(f, t);
        ASSERT_NE(m, nullptr);
        TileCursor c;
        onRoot(c, *m);
        c.decodeKindsUpTo(12);
        EXPECT_EQ(c.listCount(4), 1u);
        EXPECT_EQ(c.recordCount(4), count);
        EXPECT_EQ(c.listCount(10), count);
        EXPECT_EQ(c.columnWidth(4), width) << count;
        EXPECT_EQ(c.column(4, 0, 0), 0u);
        EXPECT_TRUE(decodesAsWritten(*m, model())) << count;
    }
}

TEST_F(TileDecode, OneOwnTypeNeedsNoTypeBits) {
    ts::TileFormat f = sampleFormat();
    ts::TileSpec t;
    t.pois = {samplePoi(3, 0), samplePoi(3, 1), samplePoi(3, 2)};
    t.edges = {sampleEdge(3, 0)};
    Map* m = loadNamed(f, t);
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    EXPECT_EQ(c.typeCodeWidth(), 0u);
    ASSERT_EQ(c.ownTypes().size(), 1u);
    EXPECT_EQ(c.ownTypes()[0], 3u);
    EXPECT_TRUE(decodesAsWritten(*m, model()));
}

TEST_F(TileDecode, OwnFlagsOfManyTypesFitTheHeaderReservation) {
    // 1900 present and own types: the own flags reach byte 44 + 3799 / 8 = 518, beyond the 512-byte
    // block of the presence mask's reservation (205 + 4 x 59); B + 200 = 676 must be reserved first.
    ts::TileFormat f = sampleFormat();
    f.typeCount = 1900;
    ts::TileSpec t;
    for (unsigned k = 0; k < f.typeCount; ++k) {
        t.presence[k] = true;
        t.own[k] = true;
    }
    t.pois = {samplePoi(1234, 1)};
    Map* m = loadNamed(f, t);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->localTypeCodes().size(), 1900u);
    TileCursor c;
    onRoot(c, *m);
    EXPECT_EQ(c.tile().bitsetBytes(), 476u);
    EXPECT_EQ(c.ownTypes().size(), 1900u);
    EXPECT_EQ(c.typeCodeWidth(), 11u);
    EXPECT_TRUE(decodesAsWritten(*m, model()));
}

TEST_F(TileDecode, OwnTypesOfScatteredPresenceBitsAcrossWordEdges) {
    // Type counts at and around 32-bit word edges, where the presence bits end inside a word and
    // the own flags begin in it.
    for (const unsigned n : {1u, 31u, 32u, 33u, 63u, 64u, 65u, 97u, 300u}) {
        std::mt19937 random(n);
        ts::TileFormat f = sampleFormat();
        f.typeCount = n;
        ts::TileSpec t;
        std::vector<std::uint32_t> expected;
        for (unsigned k = 0; k < n; ++k) {
            const bool present = k == n - 1 || random() % 3 == 0;
            const bool own = present && (k == n - 1 || random() % 2 == 0);
            t.presence[k] = present;
            t.own[k] = own;
            if (own) expected.push_back(k);
        }
        t.pois = {samplePoi(n - 1, 1)};
        Map* m = loadNamed(f, t);
        ASSERT_NE(m, nullptr) << n;
        TileCursor c;
        onRoot(c, *m);
        EXPECT_EQ(std::vector<std::uint32_t>(c.ownTypes().begin(), c.ownTypes().end()), expected) << n;
        EXPECT_TRUE(decodesAsWritten(*m, model())) << n;
    }
}

TEST_F(TileDecode, ATileWithoutOwnTypesDecodesNothingButKeepsItsChildren) {
    ts::TileFormat f = sampleFormat();
    ts::TileSpec t;
    fillSample(t.child(1), 5);
    fillSample(t.child(2), 6);
    Map* m = loadNamed(f, t);
    ASSERT_NE(m, nullptr);
    TileCursor c;
    onRoot(c, *m);
    EXPECT_TRUE(c.ownTypes().empty());
    EXPECT_EQ(c.tile().nextKind(), 13u);
    const std::uint32_t used = c.node()->usedSize();
    c.decodeKindsUpTo(12);
    EXPECT_EQ(c.node()->usedSize(), used);
    for (std::uint32_t k = 0; k < 13; ++k) {
        EXPECT_EQ(c.listCount(k), 0u) << k;
        EXPECT_EQ(c.recordCount(k), 0u) << k;
    }
    // The presence bits name the types below; the children are there.
    for (std::uint32_t type = 0; type < 5; ++type) EXPECT_TRUE(c.tile().typeBit(type)) << type;
    EXPECT_NE(c.childAddress(2), 0u);
    EXPECT_NE(c.childAddress(3), 0u);
    EXPECT_EQ(c.childAddress(1), 0u);
    EXPECT_TRUE(decodesAsWritten(*m, model()));
}

TEST_F(TileDecode, TheGeneratedMapDecodesAsWritten) {
    ts::GeneratorOptions o;
    o.elements = 20000;
    o.levels = 2;
    ts::GeneratedMap g = ts::generateTileMap(o);
    Map* m = loadImage(g.bytes);
    ASSERT_NE(m, nullptr);
    EXPECT_GE(g.elementCount, 20000u);
    EXPECT_TRUE(decodesAsWritten(*m, g.model()));
}

}  // namespace
}  // namespace tiletest
