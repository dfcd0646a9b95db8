#pragma once
// Names one tile of one loaded map: the map index and the bit address of the tile's first header bit.
#include <cstdint>

namespace com::kest::quor::access {

struct TileKey {
    std::uint16_t mapIndex = 0;
    std::uint32_t address = 0;

    friend constexpr bool operator==(const TileKey&, const TileKey&) = default;
};

}  // namespace com::kest::quor::access
