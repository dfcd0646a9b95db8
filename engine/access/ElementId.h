#pragma once
// The identity of a map element: a word of the tile cursor that found it, its element or
// directed-edge number, and its map index in the low 16 bits of the third word.
#include <cstdint>

namespace com::kest::quor::access {

struct ElementId {
    std::uint32_t cursorWord = 0;
    std::uint32_t number = 0;
    std::uint32_t mapWord = 0;

    std::uint16_t mapIndex() const { return static_cast<std::uint16_t>(mapWord & 0xFFFFu); }
};

}  // namespace com::kest::quor::access
