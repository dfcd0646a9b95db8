// Name lists of tile records skipped with the index widths of the map's real name tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NameMapFixture.h"
#include "engine/access/TileCursor.h"
#include "support/BitWriter.h"
#include "support/TileWriter.h"

namespace mapnames {
namespace {

using com::kest::quor::access::TileCursor;
using com::kest::quor::access::TilePosition;

struct NameListCase {
    const char* name;
    std::vector<const char*> flags;
    std::uint32_t nameTypeBits;
    std::uint32_t kind;
    bool numericFirst;  // table 0 numeric (12 bits) instead of text (3 bits)
    std::function<void(ts::BitWriter&)> records;
    std::uint32_t bits;  // counted by hand: last bit, type field, index field of the typed table
    std::uint32_t scanned;
};

// Widths: a text table of 5 names takes 3 bits, one of 2 names 1 bit, a numeric table its entry
// width of 12; a type beyond the tables gives 0.
const NameListCase cases[] = {
    {"point names with type and index", {"poiNameList", "poiNameType", "poiNameIndex"}, 2, 9, false,
     [](auto& w) {
         w.bits(0, 1), w.bits(1, 2), w.bits(1, 1);   // table 1: 1 bit
         w.bits(0, 1), w.bits(2, 2), w.bits(0, 12);  // table 2: 12 bits
         w.bits(0, 1), w.bits(3, 2);                 // no table 3: nothing
         w.bits(1, 1), w.bits(0, 2), w.bits(4, 3);   // table 0: 3 bits
     },
     28, 4},
    {"area names without type field", {"areaNameList", "areaNameIndex"}, 2, 5, false,
     [](auto& w) { w.bits(0, 1), w.bits(5, 3), w.bits(1, 1), w.bits(2, 3); }, 8, 2},
    {"area names without type field, numeric table 0", {"areaNameList", "areaNameIndex"}, 2, 5, true,
     [](auto& w) { w.bits(1, 1), w.bits(77, 12); }, 13, 1},
    {"edge names, one type bit", {"edgeNameList", "edgeNameType", "edgeNameIndex"}, 1, 8, false,
     [](auto& w) { w.bits(1, 1), w.bits(1, 1), w.bits(1, 1); }, 3, 1},
    {"edge node names with type only", {"edgeNodeNameList", "edgeNodeNameType"}, 2, 11, false,
     [](auto& w) { w.bits(0, 1), w.bits(2, 2), w.bits(1, 1), w.bits(0, 2); }, 6, 2},
};

TEST_F(NameMapFixture, NameListsUseTheTablesWidths) {
    for (const NameListCase& c : cases) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const char* f : c.flags) entries.push_back({std::string("UseAttribute.") + f, "true"});
        entries.push_back({"Size.NameTypeBits", std::to_string(c.nameTypeBits)});
        NameImage n(asciiFoldingTime, false, entries);
        if (c.numericFirst) {
            n.names->numeric(ts::NameTableKind::unsignedInteger, "Zahl", 12);
        } else {
            n.names->text("Ort", {"a", "b", "c", "d", "e"});
        }
        n.names->text("Weg", {"x", "y"});
        n.names->numeric(ts::NameTableKind::unsignedInteger, "Hausnummer", 12);
        ts::BitWriter w;
        c.records(w);
        w.align();
        // A root tile without types, the records after its header.
        std::size_t recordsOffset = 0;
        n.image.add<ts::OpaqueBytes>(ts::bareRootTile(0, w.data(), recordsOffset));
        Map* m = load(n);
        ASSERT_NE(m, nullptr) << c.name;
        TileCursor cursor;
        TilePosition root;
        root.setRoot(*m);
        cursor.setTile(root);
        ASSERT_TRUE(cursor.kindHasContent(c.kind)) << c.name;
        const auto start = static_cast<std::uint32_t>(n.image.model().tileDataBeginBit + 8 * recordsOffset);
        m->reader().setPosition(start);
        std::uint32_t running[3] = {0, 0, 0};
        std::uint32_t records = 0;
        cursor.skipElementList(c.kind, running, records);
        EXPECT_EQ(m->reader().position() - start, c.bits) << c.name;
        EXPECT_EQ(records, c.scanned) << c.name;
        cursor.releaseTile();
        release(m);
    }
}

}  // namespace
}  // namespace mapnames
