#pragma once
// The cursor over one tile of a map. This form holds what the element-kind rules need: the map and
// its reader, the tile's depth and type-code width, and the tile's per-kind list counts.
#include <array>
#include <cstdint>

namespace com::kest::quor::base {
class Map;
class BitReader;
}  // namespace com::kest::quor::base

namespace com::kest::quor::access {

inline constexpr std::uint32_t kElementKinds = 13;

// The number of child kinds a record of the kind can announce: 3 for kinds 0 and 2, 2 for 1 and 7,
// 1 for 3 and 4, otherwise 0.
std::uint32_t elementKindChildCount(std::uint32_t kind);

class TileCursor {
public:
    TileCursor(base::Map& map, std::uint32_t depth, std::uint32_t typeCodeWidth);

    // The map stores records of the kind: the kind is present and one of its fields or child
    // lists is on. False above kind 12.
    bool kindHasContent(std::uint32_t kind) const;
    // Sets the tile's list counts of the kind's child kinds to 0.
    void clearChildCounts(std::uint32_t kind);
    // Moves the reader past one list of the kind (one record for kinds 0 and 6), adding its
    // records to recordsScanned and each child list it announces to runningChildCounts[j] and to
    // the tile's count of that child kind. Stops at the end of the map's data.
    void skipElementList(std::uint32_t kind, std::uint32_t runningChildCounts[3], std::uint32_t& recordsScanned);

    base::Map& map() const { return *map_; }
    base::BitReader& reader() const { return *reader_; }
    std::uint32_t depth() const { return depth_; }
    std::uint32_t typeCodeWidth() const { return typeCodeWidth_; }
    std::array<std::uint32_t, kElementKinds>& listCounts() { return listCounts_; }
    const std::array<std::uint32_t, kElementKinds>& listCounts() const { return listCounts_; }

private:
    base::Map* map_;
    base::BitReader* reader_;
    std::uint32_t depth_;
    std::uint32_t typeCodeWidth_;
    std::array<std::uint32_t, kElementKinds> listCounts_{};
};

}  // namespace com::kest::quor::access
