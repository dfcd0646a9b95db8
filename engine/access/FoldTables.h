#pragma once
// The generated folding tables (FoldTables.cpp, written by tools/gen_fold_tables.py): a two-level
// lookup from a code point below limit to the pair of its plain and ASCII folded forms.
#include <cstdint>

namespace com::kest::quor::access::fold {

inline constexpr std::uint32_t limit = 0x30000;
inline constexpr std::uint32_t blockShift = 7;
inline constexpr std::uint32_t blockMask = (1u << blockShift) - 1;

struct Form {
    std::uint8_t length;  // UTF-8 bytes, 0 to 4
    std::uint8_t bytes[4];
};

struct Entry {
    Form plain;
    Form ascii;
};

extern const std::uint16_t blockIndex[limit >> blockShift];
extern const std::uint16_t blocks[][1u << blockShift];
extern const Entry entries[];

inline const Entry& entryOf(std::uint32_t codePoint) {
    static constexpr Entry empty{};
    if (codePoint >= limit) return empty;
    return entries[blocks[blockIndex[codePoint >> blockShift]][codePoint & blockMask]];
}

}  // namespace com::kest::quor::access::fold
