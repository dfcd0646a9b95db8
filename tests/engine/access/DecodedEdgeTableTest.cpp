// The decoded edge tables of the adjacency search: seeded searches at nodes of generated road
// grids, cross-ordered and not, yield the same edges in the same order, with the same state read
// from them, as the walk without tables; tables stay within their share of the tile cache's
// budget and go with their tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/access/AdjacencySearch.h"
#include "engine/access/Database.h"
#include "engine/access/DecodedEdgeTable.h"
#include "engine/access/TileCache.h"
#include "engine/access/TileNode.h"
#include "support/RoadMapBuilder.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;

struct Share {
    explicit Share(double s) : saved(DecodedEdgeTable::budgetShare) { DecodedEdgeTable::budgetShare = s; }
    ~Share() { DecodedEdgeTable::budgetShare = saved; }
    double saved;
};

ts::RoadGridOptions grid(bool oneWay) {
    ts::RoadGridOptions o;
    o.columns = 40;
    o.rows = 30;
    o.spacing = 60.0;
    o.lengthSeed = 5;
    o.typeCodes = {"31011050", "31011040"};
    o.oneWayRows = oneWay;
    return o;
}

ts::LargeGridContent streets() {
    ts::LargeGridContent c;
    c.streetNames = {"Alpweg", "Bachgasse", "Dorfstrasse"};
    c.segmentsPerStreet = 7;
    return c;
}

// Everything the router and the description read of each edge the search yields, in order.
std::string edgesAt(Database& db, const Position& p, const ElementId& arrival, bool exclude, const ExternFilter& filter) {
    AdjacencySearch s;
    std::string out;
    char line[160];
    for (bool v = s.beginAt(db, p, arrival, exclude, filter); v; v = s.valid != 0) {
        const ElementId id = s.advanceId();
        const EdgeCursor& c = s.cursor;
        std::snprintf(line, sizeof line, "%u %u,%u-%u,%u d%u t%d o%u l%d,%d r%u n%u e%u p%d:", id.number, s.segmentStart.x,
                      s.segmentStart.y, s.segmentEnd.x, s.segmentEnd.y, s.direction, c.typeIndex, c.oneWay, c.lengthDimension,
                      c.lengthValue, c.reverse, c.elementNumber(), s.edgeIndex, c.pointListNumber);
        out += line;
        com::kest::base::KString name;
        if (s.getNameOfTypeText("Strassenname", name)) out += " [" + std::string(name) + "]";
        for (EdgePointIterator& i = s.pointIterator(0.0); i.valid != 0; i.advance()) {
            out += " " + std::to_string(i.position.x) + "," + std::to_string(i.position.y);
        }
        out += "\n";
        s.next();
    }
    return out;
}

class DecodedEdgeTables : public ::testing::TestWithParam<bool> {};

TEST_P(DecodedEdgeTables, SeededSearchesAtNodesYieldTheWalksEdges) {
    const bool cross = GetParam();
    ts::TempDir dir;
    const ts::LargeRoadGrid g =
        ts::writeLargeRoadGrid(dir, cross ? "cross" : "plain", grid(true), 0x80000000u, 0x80000000u, 64, cross, streets());
    Database db(1u << 22);
    const std::int32_t map = db.addMap(g.path.c_str());
    ASSERT_GE(map, 0);
    const auto mapIndex = static_cast<std::uint32_t>(map);
    ExternFilter both;
    ExternFilter adjacency;
    adjacency.directionRestriction = 2;
    std::mt19937 random(75);
    std::vector<std::string> with, without;
    std::vector<Position> nodes;
    for (int i = 0; i < 200; ++i) {
        const auto column = static_cast<std::uint32_t>(random() % g.options.columns);
        const auto row = static_cast<std::uint32_t>(random() % g.options.rows);
        const ts::TilePoint n = g.node(column, row);
        nodes.push_back(Position{n.x, n.y});
    }
    // Arriving on some edge of the map (tolerance 0), once with the exclude-reverse rule on the
    // edge first found there.
    auto run = [&](std::vector<std::string>& out) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ExternFilter& f = i % 2 == 0 ? both : adjacency;
            const std::string plain = edgesAt(db, nodes[i], ElementId{0, 2, mapIndex}, false, f);
            out.push_back(plain);
            const std::uint32_t first = plain.empty() ? 2u : static_cast<std::uint32_t>(std::stoul(plain));
            out.push_back(edgesAt(db, nodes[i], ElementId{0, first ^ 1u, mapIndex}, true, f));
        }
    };
    run(with);
    EXPECT_GT(DecodedEdgeTable::heldBytes(), 0u);
    {
        const Share off(0.0);
        run(without);
    }
    ASSERT_EQ(with.size(), without.size());
    std::size_t edges = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        EXPECT_EQ(with[i], without[i]) << "search " << i;
        edges += static_cast<std::size_t>(std::count(with[i].begin(), with[i].end(), '\n'));
    }
    // Every node of the grid has two to four edges: the searches saw them.
    EXPECT_GT(edges, with.size());
}

INSTANTIATE_TEST_SUITE_P(Order, DecodedEdgeTables, ::testing::Bool());

TEST(DecodedEdgeTableBudget, TablesStayWithinTheirShareAndGoWithTheirTiles) {
    ts::TempDir dir;
    const ts::LargeRoadGrid g = ts::writeLargeRoadGrid(dir, "grid", grid(false), 0x80000000u, 0x80000000u, 64, false, streets());
    Database db(1u << 22);
    const std::int32_t map = db.addMap(g.path.c_str());
    ASSERT_GE(map, 0);
    const ElementId arrival{0, 2, static_cast<std::uint32_t>(map)};
    // One search at a corner builds the tables of its tile chain.
    const ts::TilePoint corner = g.node(0, 0);
    EXPECT_FALSE(edgesAt(db, Position{corner.x, corner.y}, arrival, false, ExternFilter()).empty());
    const std::uint32_t one = DecodedEdgeTable::heldBytes();
    ASSERT_GT(one, 0u);
    // A share that holds about that much: searches across the grid keep within it, dropping the
    // least recently used tables, and find the same edges.
    const double share = static_cast<double>(one) * 1.5 / TileCache::instance().budget();
    std::vector<std::string> within;
    {
        const Share small(share);
        for (std::uint32_t i = 0; i < g.options.columns; i += 3) {
            const ts::TilePoint n = g.node(i, i % g.options.rows);
            within.push_back(edgesAt(db, Position{n.x, n.y}, arrival, false, ExternFilter()));
            EXPECT_LE(DecodedEdgeTable::heldBytes(), share * TileCache::instance().budget());
        }
    }
    {
        const Share off(0.0);
        std::size_t k = 0;
        for (std::uint32_t i = 0; i < g.options.columns; i += 3, ++k) {
            const ts::TilePoint n = g.node(i, i % g.options.rows);
            EXPECT_EQ(edgesAt(db, Position{n.x, n.y}, arrival, false, ExternFilter()), within[k]);
        }
    }
    // A purge drops unheld tiles with their tables: the bytes go from the cache's count too, and
    // a search afterwards decodes its tile and builds its table again.
    const std::uint32_t tilesBefore = decodedTileBytes;
    const std::uint32_t tablesBefore = DecodedEdgeTable::heldBytes();
    for (int i = 0; i < 200 && DecodedEdgeTable::heldBytes() != 0; ++i) TileCache::instance().purge();
    EXPECT_EQ(DecodedEdgeTable::heldBytes(), 0u);
    EXPECT_GE(tilesBefore - decodedTileBytes, tablesBefore);
    EXPECT_FALSE(edgesAt(db, Position{corner.x, corner.y}, arrival, false, ExternFilter()).empty());
    EXPECT_GT(DecodedEdgeTable::heldBytes(), 0u);
}

}  // namespace
