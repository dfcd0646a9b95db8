#pragma once
// The cursor over the tile tree of a map: it stands on one tile, holds that tile's decoded node from
// the tile cache with a counted reference, decodes the tile header and, lazily and in kind order,
// the record lists of the thirteen element kinds into the node's tables.
#include <cstdint>
#include <span>

#include "base/Containers.h"
#include "engine/access/DecodedTile.h"
#include "engine/access/FilterSet.h"
#include "engine/access/InternFilter.h"
#include "engine/access/SearchState.h"
#include "engine/access/TileKey.h"
#include "engine/access/TileNode.h"
#include "engine/access/TilePosition.h"

namespace com::kest::quor::base {
class Map;
class BitReader;
}  // namespace com::kest::quor::base

namespace com::kest::quor::access {

inline constexpr std::uint32_t kElementKinds = 13;

// The number of child kinds a record of the kind can announce: 3 for kinds 0 and 2, 2 for 1 and 7,
// 1 for 3 and 4, otherwise 0.
std::uint32_t elementKindChildCount(std::uint32_t kind);

// A packed tile size for the minimum-size tests: of the rectangle's edge nearest the equator and of
// its height, the larger, each from exactly three 16-bit partial products.
PackedDistance packedTileSize(const BoundingBoxRegion& box);

class TileCursor : protected TilePosition {
public:
    // 3 x 31 + 4: only tiles down to depth 31 are expanded.
    static constexpr std::uint32_t kStackSize = 97;

    TileCursor() = default;
    ~TileCursor();
    TileCursor(const TileCursor&) = delete;
    TileCursor& operator=(const TileCursor&) = delete;

    // Makes the position's tile the current one; nothing when the cursor already stands on it.
    void setTile(const TilePosition& position);
    // Makes the tile whose own data holds bit p the current one; false (and no tile) when none does.
    bool seek(base::Map& map, std::uint32_t p);
    // Drops the cursor's reference to its node and forgets the map.
    void releaseTile();
    // Decodes the current node's header from the map: type bitset, children, own-data end.
    void decodeHeader();
    // The own type list, T and W of the current tile.
    void prepareTypeList();
    // Makes sure kinds 0 to k of the current tile are decoded.
    void decodeKindsUpTo(std::uint32_t k);
    // Decodes kind k's lists from the reader's position. A kind whose lists run past the tile's own
    // data, or whose table would pass 16 MiB, is decoded as empty, and so is every later kind.
    void decodeKind(std::uint32_t k);
    // Child n - 1's bit address for n from 1 to 4; 0 when absent.
    std::uint32_t childAddress(std::uint32_t n) const;
    // Child n - 1's position; false, with out's map cleared, when absent or n is outside 1..4.
    bool childPosition(TilePosition& out, std::uint32_t n) const;
    // The middle of the current tile.
    Position tileCentre() const;
    // The current tile's side by the tile-step rule at its level: 0xFFFFFFFF at level 0, 0 above 32.
    std::uint32_t tileSide() const;

    // The map stores records of the kind: the kind is present and one of its fields or child
    // lists is on. False above kind 12.
    bool kindHasContent(std::uint32_t kind) const;
    // Sets the tile's list counts of the kind's child kinds to 0.
    void clearChildCounts(std::uint32_t kind);
    // Moves the reader past one list of the kind (one record for kinds 0 and 6), adding its
    // records to recordsScanned and each child list it announces to runningChildCounts[j] and to
    // the tile's count of that child kind. Stops at the end of the tile's own data: false when the
    // list does not end there.
    bool skipElementList(std::uint32_t kind, std::uint32_t runningChildCounts[3], std::uint32_t& recordsScanned);

    // The current tile.
    bool hasTile() const { return node_ != nullptr; }
    const TilePosition& position() const { return *this; }
    const TileKey& key() const { return key_; }
    TileNode* node() const { return node_; }
    base::BitReader& reader() const { return *reader_; }
    DecodedTile tile() const { return DecodedTile(node_->data()); }
    // The tile's own type list (type indexes of the map's table, ascending), T and W.
    std::span<const std::uint32_t> ownTypes() const { return {ownTypes_.data(), ownTypeCount_}; }
    std::uint32_t typeCodeWidth() const { return typeCodeWidth_; }
    std::uint32_t offsetWidth() const { return offsetWidth_; }
    // 32 - Size.CoordinateX - BB.BitSize and the same with Size.CoordinateY.
    std::int32_t shiftX() const { return shiftX_; }
    std::int32_t shiftY() const { return shiftY_; }

    // The tile's counts of the kind: its lists as the kinds before it announced them (also for a
    // kind not yet decoded or without fields, which has no table), and its records once decoded.
    std::uint32_t listCount(std::uint32_t kind) const { return tile().listCount(kind); }
    std::uint32_t recordCount(std::uint32_t kind) const { return tile().recordCount(kind); }
    // The number of lists of the kind that decoding validated: 0 for a kind not decoded, not
    // stored or decoded empty. The table readers below answer for these lists only.
    std::uint32_t decodedListCount(std::uint32_t kind) const;
    // List i's bit address; 0 for a list that is not decoded.
    std::uint32_t listAddress(std::uint32_t kind, std::uint32_t i) const {
        return i < decodedListCount(kind) ? address + tile().listOffset(kind, i, offsetWidth_) : 0;
    }
    // Column j's value for list i of a decoded kind; 0 for an absent list or column, read from
    // nothing.
    std::uint32_t subCounter(std::uint32_t kind, std::uint32_t i, std::uint32_t j) const;
    std::uint32_t column(std::uint32_t kind, std::uint32_t j, std::uint32_t i) const { return subCounter(kind, i, j); }
    // F of a decoded kind with columns; 0 otherwise.
    std::uint32_t columnWidth(std::uint32_t kind) const;

    // ---- The tile walk over the maps of the compiled filter, by the search state.

    // Starts the walk of the state: 0 depth first, 1 at a position, 2 and 3 at an address, 4 by
    // distance; any other state finds nothing. The cursor's tile is released first.
    void beginWalk();
    // The next tile of the walk; valid() tells whether there is one.
    void nextTile();
    // Not valid; stack and queue emptied, the queue's storage released; the last tile is kept.
    void endWalk();
    // The depth-first walk adding each tile's address range (its subtree's when the region covers
    // it) to the set, emptied first.
    void collectRanges(FilterSet& set);

    bool valid() const { return valid_; }
    InternFilter& filter() { return filter_; }
    const InternFilter& filter() const { return filter_; }
    SearchState& state() { return state_; }
    const SearchState& state() const { return state_; }
    // The map filter of the tile the cursor stands on (null without one).
    const MapFilter* currentMapFilter() const {
        return currentFilter_ < filter_.mapFilters.size() ? &filter_.mapFilters[currentFilter_] : nullptr;
    }
    // State 1: the position tolerance of the current map.
    std::uint32_t tolerance() const { return tolerance_; }
    // State 5: the current tile's whole subtree meets the region.
    bool covered() const { return covered_; }
    // The distance at the top of the state-4 queue, a lower bound for every element not yet read;
    // 0xFFFFFFFF when the queue is empty.
    PackedDistance frontDistance() const { return queue_.empty() ? 0xFFFFFFFFu : queue_.front().distance; }
    std::uint32_t stackCount() const { return stackCount_; }
    std::size_t queueCapacity() const { return queue_.capacity(); }

    // The current tile's size: in metre units its packed size (cached in the decoded tile), else
    // the larger of its width and half its height.
    std::uint32_t sizeMetric();
    // Half the size.
    std::uint32_t childSize(std::uint32_t size) const;

    // ---- The tests of the compiled filter on the current tile.

    // Presence bit i of the tile's type bitset.
    bool tileHasTypeCode(std::uint32_t i) const { return tile().typeBit(i); }
    // The smallest minimum size over the tile's own types is below its size.
    bool worthVisiting();
    bool tileAccepted();
    bool subTileAccepted(const BoundingBoxRegion& child);
    bool boxInRange(const BoundingBoxRegion& box) const;

private:
    struct QueueEntry {
        PackedDistance distance;
        TilePosition position;
    };

    void enterMap(base::Map& map);
    void markEmptyFrom(std::uint32_t kind);

    // The smallest minimum size among the wanted types present in the tile; all ones for none.
    std::uint32_t smallestWantedPresent() const;
    // Some wanted type present in the tile has a minimum size up to limit.
    bool wantedUpTo(std::uint32_t limit) const;
    bool anyWantedPresent() const;
    bool expandable() const;
    // The region test of the depth-first walk.
    bool walkRegionMeets(const BoundingBoxRegion& b) const;
    void beginDepthFirst();
    void nextDepthFirst();
    void beginAtPosition();
    void nextAtPosition(bool first);
    void chooseChildAtPosition();
    void beginAtAddress();
    void beginByDistance();
    void nextByDistance();
    void push(PackedDistance distance, const TilePosition& position);
    // Pushes the position when its distance is within the state's maximum.
    void pushWithinDistance(const TilePosition& position);
    // Stands on the queue's front tile; ends the walk (false) when the queue is empty.
    bool enterFront();
    void pop();

    // The current tile's level: BB.BitSize of the map entered, plus the depth.
    std::uint32_t level() const { return tileLevel(bitSize_, depth); }

    TileKey key_;
    std::uint32_t bitSize_ = 0;
    std::int32_t shiftX_ = 0;
    std::int32_t shiftY_ = 0;
    base::BitReader* reader_ = nullptr;
    TileNode* node_ = nullptr;
    std::uint32_t offsetWidth_ = 1;
    // Scratch of decodeKind: list offsets and the column values noted at each list.
    com::kest::base::KVector<std::uint32_t> offsets_;
    com::kest::base::KVector<std::uint32_t> columns_[3];
    // The own type list is the first ownTypeCount_ entries; the storage only grows.
    com::kest::base::KVector<std::uint32_t> ownTypes_;
    std::size_t ownTypeCount_ = 0;
    std::uint32_t typeCodeWidth_ = 0;

    InternFilter filter_;
    SearchState state_;
    std::uint32_t currentFilter_ = 0xFFFFFFFFu;
    TilePosition work_;
    std::uint32_t tolerance_ = 0;
    bool covered_ = false;
    bool regionEverywhere_ = false;
    // Allocated by the first depth-first walk and kept.
    com::kest::base::KVector<TilePosition> stack_;
    std::uint32_t stackCount_ = 0;
    // A binary min-heap by distance.
    com::kest::base::KVector<QueueEntry> queue_;
    bool valid_ = false;
};

}  // namespace com::kest::quor::access
