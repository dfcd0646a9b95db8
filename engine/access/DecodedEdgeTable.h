#pragma once
// The edges of one tile decoded once for the adjacency search: for every node position of the
// tile, the directed edges that start there, in the order the search's walk of the tile would
// visit them, each with the cursor state its element entry and node record leave. A search at a
// node then puts that state back instead of decoding the tile's records again. The tables hang on
// their tiles' cache nodes, counted in the cache's bytes; together they stay within a share of
// the cache's budget, the least recently used going first.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/Position.h"

namespace com::kest::quor::access {

class TileEdgeIndex;
class TileNode;

class DecodedEdgeTable {
public:
    // One visit of a directed edge: its node record in the table and whether the search runs
    // against the record's direction (then the edge starts at the record's end node).
    struct Visit {
        std::uint32_t record = 0;
        std::uint8_t reversed = 0;
    };
    struct Element {
        EdgeCursor::ElementState state;
        // The element's node records are records [firstRecord, firstRecord + recordCount).
        std::uint32_t firstRecord = 0;
        std::uint32_t recordCount = 0;
    };
    struct Record {
        EdgeCursor::NodeState state;
        std::uint32_t element = 0;
    };
    // The visits starting at one position: visits [first, first + count).
    struct Slot {
        Position position{0xFFFFFFFFu, 0xFFFFFFFFu};
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    // Decodes the cursor's current tile, whose kinds are decoded up to the node records, walking
    // its elements as the search does. Elements are visited largest element number first when
    // byIndex is set (the tile is served through its edge index); such a tile must also keep its
    // cross order, or the index could visit elements the table does not foresee. Null, with the
    // cursor back on the tile's first element, when the records do not decode as one walk, when
    // the table would take more than limit bytes, or when the pool has no room for it.
    static DecodedEdgeTable* build(EdgeCursor& cursor, bool byIndex, std::uint32_t limit);
    ~DecodedEdgeTable();
    DecodedEdgeTable(const DecodedEdgeTable&) = delete;
    DecodedEdgeTable& operator=(const DecodedEdgeTable&) = delete;

    // The visits starting exactly at the position, in visit order; null when none.
    const Slot* at(const Position& p) const;
    const Visit& visit(std::uint32_t i) const { return visits_[i]; }
    const Record& record(std::uint32_t i) const { return records_[i]; }
    const Element& element(std::uint32_t i) const { return elements_[i]; }
    // The start of a record's edge in stored direction: the element's start or the previous
    // record's end node.
    Position recordStart(std::uint32_t i) const;
    // 1 for an element's first record.
    std::uint32_t edgeIndexOf(std::uint32_t i) const { return i - elements_[records_[i].element].firstRecord + 1; }

    std::uint32_t byteSize() const { return bytes_; }

    // The tables' share of the tile cache's budget; a share of 0 builds none. Tests switch the
    // tables off with it to compare against the walk.
    static double budgetShare;
    // Bytes held by all tables.
    static std::uint32_t heldBytes();
    // The table was used: it goes last among those dropped for room.
    void touch();
    // Makes room for bytes more within the share of the budget: drops least recently used tables
    // whose tiles no cursor holds. False when the room cannot be had.
    static bool makeRoom(std::uint32_t bytes, std::uint32_t budget);
    // Hangs the table on the tile's index (which owns it from then on) and counts its bytes.
    void attach(TileNode& tileNode, TileEdgeIndex& index);

private:
    DecodedEdgeTable() = default;
    bool fill(EdgeCursor& cursor, bool byIndex, std::uint32_t limit);
    void link();
    void unlink();

    com::kest::base::KVector<Element> elements_;
    com::kest::base::KVector<Record> records_;
    com::kest::base::KVector<Visit> visits_;
    com::kest::base::KVector<Slot> slots_;
    std::uint32_t slotMask_ = 0;
    std::uint32_t bytes_ = 0;

    // The tables in order of use, least recently used first, with the tile each hangs on.
    DecodedEdgeTable* older_ = nullptr;
    DecodedEdgeTable* newer_ = nullptr;
    bool linked_ = false;
    TileNode* node_ = nullptr;
    TileEdgeIndex* owner_ = nullptr;
};

}  // namespace com::kest::quor::access
