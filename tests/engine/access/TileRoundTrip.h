#pragma once
// Decoding a written tile tree and comparing it with the writer's model, tile by tile in writing
// order, with both dumps in the failure message.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/access/TileCursor.h"
#include "engine/access/TileNode.h"
#include "engine/base/Map.h"
#include "support/TileDump.h"
#include "support/TileWriter.h"

namespace tiletest {

namespace ts = velmo::testsupport;
using com::kest::quor::access::TileCursor;
using com::kest::quor::access::TilePosition;

// The cursor on the map's root tile.
inline TileCursor& onRoot(TileCursor& c, com::kest::quor::base::Map& m) {
    TilePosition root;
    root.setRoot(m);
    c.setTile(root);
    return c;
}

inline std::uint64_t powerOfTwoAbove(std::uint64_t n) {
    std::uint64_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Differences between the cursor's current tile (all kinds decoded) and the model's tile.
inline void compareTile(const TileCursor& c, const ts::TileModel& m, std::ostream& out) {
    const TilePosition& p = c.position();
    auto check = [&out, &m](const char* what, std::uint64_t got, std::uint64_t want) {
        if (got != want) out << "tile " << m.address << ": " << what << " " << got << ", model " << want << '\n';
    };
    check("address", p.address, m.address);
    check("subtree end", p.subtreeEnd, m.subtreeEnd);
    check("own data end", c.tile().ownDataEnd(), m.ownDataEnd);
    check("depth", static_cast<std::uint64_t>(p.depth), static_cast<std::uint64_t>(m.depth));
    check("lower x", p.box.min().x, m.lower.x);
    check("lower y", p.box.min().y, m.lower.y);
    check("upper x", p.box.max().x, m.upper.x);
    check("upper y", p.box.max().y, m.upper.y);
    for (std::uint32_t n = 1; n <= 4; ++n) check("child", c.childAddress(n), m.children[n - 1]);
    check("T", c.typeCodeWidth(), m.typeCodeWidth);
    check("W", c.offsetWidth(), m.offsetWidth);
    check("B", c.tile().bitsetBytes(), m.bitsetBytes());
    if (std::vector<std::uint32_t>(c.ownTypes().begin(), c.ownTypes().end()) != m.ownTypes) out << "own types differ\n";
    for (std::uint32_t i = 0; i < m.bitset.size(); ++i) check("bitset bit", c.tile().typeBit(i), m.bitset[i]);
    for (std::uint32_t k = 0; k < 13; ++k) {
        const ts::KindModel& km = m.kinds[k];
        check("list count", c.listCount(k), km.lists);
        check("record count", c.recordCount(k), km.records);
        if (!km.written || km.lists == 0 || c.listCount(k) != km.lists) continue;
        for (std::uint32_t i = 0; i < km.lists; ++i) check("list address", c.listAddress(k, i), km.listAddresses[i]);
        const unsigned columns = ts::tileKindColumns(k);
        if (columns == 0) continue;
        check("F", c.columnWidth(k), km.columnWidth);
        for (unsigned j = 0; j < columns; ++j) {
            for (std::uint32_t i = 0; i < km.lists; ++i) check("column", c.column(k, j, i), km.columns[j][i]);
        }
    }
    check("used size", c.node()->usedSize(), m.decodedSize());
    // The header's first reservation (room for the presence mask) can take the larger block.
    const auto first = static_cast<std::uint64_t>(205 + 4 * ((static_cast<std::int64_t>(m.typeCount) - 1) / 32));
    check("capacity", c.node()->capacity(), std::max(powerOfTwoAbove(first), powerOfTwoAbove(m.decodedSize())));
}

// Walks the engine's tree depth first (children 1 to 4) beside the model's writing order.
inline testing::AssertionResult decodesAsWritten(com::kest::quor::base::Map& map, const ts::TileTreeModel& model) {
    std::ostringstream diff;
    std::vector<TilePosition> stack(1);
    stack.back().setRoot(map);
    TileCursor cursor;
    std::size_t index = 0;
    while (!stack.empty()) {
        const TilePosition p = stack.back();
        stack.pop_back();
        if (index >= model.tiles.size()) {
            diff << "more tiles than written\n";
            break;
        }
        cursor.setTile(p);
        cursor.decodeKindsUpTo(12);
        compareTile(cursor, model.tiles[index++], diff);
        for (std::uint32_t n = 4; n >= 1; --n) {
            TilePosition child;
            if (cursor.childPosition(child, n)) stack.push_back(child);
        }
    }
    if (index != model.tiles.size()) diff << "decoded " << index << " tiles of " << model.tiles.size() << '\n';
    if (diff.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << diff.str() << "\ndecoded:\n"
                                       << ts::dumpDecodedTiles(map) << "\nwritten:\n"
                                       << ts::dumpTileModel(model);
}

}  // namespace tiletest
