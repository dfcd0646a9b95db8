#pragma once
// The identity of a map element: a word of the tile cursor that found it, its element or
// directed-edge number, and its map index in the low 16 bits of the third word.
#include <cstdint>

#include "engine/access/Position.h"

namespace com::kest::quor::access {

struct ElementId {
    std::uint32_t cursorWord = 0;
    std::uint32_t number = 0;
    std::uint32_t mapWord = 0;

    std::uint16_t mapIndex() const { return static_cast<std::uint16_t>(mapWord & 0xFFFFu); }

    // The all-zero id, made on first use.
    static const ElementId& zero() {
        static const ElementId z{};
        return z;
    }
    // The invalid position's words in words 0 and 1.
    static constexpr ElementId invalid() { return ElementId{Position::invalid.x, Position::invalid.y, 0}; }

    // The two directions of one edge of one map: numbers 2k and 2k + 1, in either order, with
    // 32-bit wrapping.
    static bool isReverseOf(const ElementId& a, const ElementId& b) {
        return a.mapIndex() == b.mapIndex() && b.number + 2u * (a.number & 1u) == a.number + 1u;
    }

    // The same edge in the other direction: 2k and 2k + 1 exchanged, so 0 gives 1.
    ElementId reversed() const { return ElementId{cursorWord, number ^ 1u, mapWord}; }

    // The same element of the same map; word 0 and the high half of word 2 take no part.
    bool operator==(const ElementId& other) const {
        return mapIndex() == other.mapIndex() && number == other.number;
    }
};

// Map index first, then the number; word 0 takes no part.
struct ElementIdLess {
    bool operator()(const ElementId& a, const ElementId& b) const {
        if (a.mapIndex() != b.mapIndex()) return a.mapIndex() < b.mapIndex();
        return a.number < b.number;
    }
};

}  // namespace com::kest::quor::access
