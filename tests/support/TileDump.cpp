#include "support/TileDump.h"

#include <sstream>
#include <vector>

#include "engine/access/TileCursor.h"
#include "engine/base/Map.h"

namespace velmo::testsupport {

namespace {

using com::kest::quor::access::TileCursor;
using com::kest::quor::access::TilePosition;

// One tile's lines; the same for both sources.
struct TileText {
    std::uint64_t address = 0, subtreeEnd = 0, ownDataEnd = 0;
    std::uint64_t children[4] = {0, 0, 0, 0};
    long depth = 0;
    std::uint32_t lowerX = 0, lowerY = 0, upperX = 0, upperY = 0;
    std::vector<std::uint32_t> ownTypes;
    unsigned t = 0, w = 0;
    struct Kind {
        std::uint32_t lists = 0, records = 0, f = 0;
        std::vector<std::uint64_t> offsets;
        std::vector<std::vector<std::uint32_t>> columns;
    } kinds[13];

    void print(std::ostream& out) const {
        out << "tile " << address << " depth " << depth << " subtree end " << subtreeEnd << " own data end " << ownDataEnd
            << "\n  corners (" << lowerX << ", " << lowerY << ") (" << upperX << ", " << upperY << ") children";
        for (std::uint64_t c : children) out << ' ' << c;
        out << "\n  types";
        for (std::uint32_t k : ownTypes) out << ' ' << k;
        out << " T " << t << " W " << w << '\n';
        for (unsigned k = 0; k < 13; ++k) {
            const Kind& d = kinds[k];
            if (d.lists == 0 && d.records == 0) continue;
            out << "  kind " << k << ": lists " << d.lists << " records " << d.records;
            if (!d.offsets.empty()) {
                out << " offsets";
                for (std::uint64_t o : d.offsets) out << ' ' << o;
            }
            if (!d.columns.empty()) {
                out << " F " << d.f;
                for (const auto& column : d.columns) {
                    out << " |";
                    for (std::uint32_t v : column) out << ' ' << v;
                }
            }
            out << '\n';
        }
    }
};

}  // namespace

std::string dumpDecodedTiles(com::kest::quor::base::Map& map, std::size_t maxTiles) {
    std::ostringstream out;
    std::vector<TilePosition> stack(1);
    stack.back().setRoot(map);
    TileCursor cursor;
    std::size_t shown = 0;
    while (!stack.empty() && shown < maxTiles) {
        const TilePosition p = stack.back();
        stack.pop_back();
        cursor.setTile(p);
        cursor.decodeKindsUpTo(12);
        const TilePosition& at = cursor.position();
        TileText text;
        text.address = at.address;
        text.subtreeEnd = at.subtreeEnd;
        text.ownDataEnd = cursor.tile().ownDataEnd();
        for (unsigned c = 0; c < 4; ++c) text.children[c] = cursor.childAddress(c + 1);
        text.depth = at.depth;
        text.lowerX = at.box.min().x;
        text.lowerY = at.box.min().y;
        text.upperX = at.box.max().x;
        text.upperY = at.box.max().y;
        text.ownTypes.assign(cursor.ownTypes().begin(), cursor.ownTypes().end());
        text.t = cursor.typeCodeWidth();
        text.w = cursor.offsetWidth();
        for (unsigned k = 0; k < 13; ++k) {
            TileText::Kind& d = text.kinds[k];
            d.lists = cursor.listCount(k);
            d.records = cursor.recordCount(k);
            if (cursor.tile().tablePosition(k) == 0) continue;
            for (std::uint32_t i = 0; i < d.lists; ++i) d.offsets.push_back(cursor.listAddress(k, i) - at.address);
            const std::uint32_t columns = com::kest::quor::access::elementKindChildCount(k);
            if (columns == 0) continue;
            d.f = cursor.columnWidth(k);
            d.columns.resize(columns);
            for (std::uint32_t j = 0; j < columns; ++j) {
                for (std::uint32_t i = 0; i < d.lists; ++i) d.columns[j].push_back(cursor.column(k, j, i));
            }
        }
        text.print(out);
        ++shown;
        for (std::uint32_t n = 4; n >= 1; --n) {
            TilePosition child;
            if (cursor.childPosition(child, n)) stack.push_back(child);
        }
    }
    return out.str();
}

std::string dumpTileModel(const TileTreeModel& model, std::size_t maxTiles) {
    std::ostringstream out;
    for (std::size_t i = 0; i < model.tiles.size() && i < maxTiles; ++i) {
        const TileModel& m = model.tiles[i];
        TileText text;
        text.address = m.address;
        text.subtreeEnd = m.subtreeEnd;
        text.ownDataEnd = m.ownDataEnd;
        for (unsigned c = 0; c < 4; ++c) text.children[c] = m.children[c];
        text.depth = m.depth;
        text.lowerX = m.lower.x;
        text.lowerY = m.lower.y;
        text.upperX = m.upper.x;
        text.upperY = m.upper.y;
        text.ownTypes = m.ownTypes;
        text.t = m.typeCodeWidth;
        text.w = m.offsetWidth;
        for (unsigned k = 0; k < 13; ++k) {
            const KindModel& km = m.kinds[k];
            TileText::Kind& d = text.kinds[k];
            d.lists = km.lists;
            d.records = km.records;
            if (!km.written || km.lists == 0) continue;
            for (std::uint64_t a : km.listAddresses) d.offsets.push_back(a - m.address);
            const unsigned columns = tileKindColumns(k);
            if (columns == 0) continue;
            d.f = km.columnWidth;
            for (unsigned j = 0; j < columns; ++j) d.columns.push_back(km.columns[j]);
        }
        text.print(out);
    }
    return out.str();
}

}  // namespace velmo::testsupport
