#pragma once
// The reference of the tile decoding benchmark: a plain decoder over an in-memory copy of a map's
// bytes, with the byte-wise bit reads and no caches. It reads the same tile headers and records
// with the same widths as the engine and fills the same per-kind tables into plain vectors.
#include <array>
#include <cstdint>
#include <vector>

#include "support/TileWriter.h"

namespace velmo_bench {

struct PlainKind {
    std::uint32_t lists = 0;
    std::uint32_t records = 0;
    std::vector<std::uint32_t> offsets;
    std::array<std::vector<std::uint32_t>, 3> columns;
};

struct PlainTile {
    std::uint32_t ownDataEnd = 0;
    std::array<std::uint32_t, 4> children{};
    std::vector<std::uint32_t> ownTypes;
    unsigned typeCodeWidth = 0;
    std::array<PlainKind, 13> kinds;
};

class PlainTileDecoder {
public:
    // The map's bytes from its first byte (kept by the caller) and the format its header declares.
    PlainTileDecoder(const std::vector<unsigned char>& bytes, const velmo::testsupport::TileFormat& format);

    // Decodes the tile at the bit address whose subtree ends at subtreeEnd, at the depth.
    void decode(std::uint32_t address, std::uint32_t subtreeEnd, unsigned depth, PlainTile& out);

private:
    std::uint32_t bits(unsigned n);
    void skipList(unsigned kind, PlainTile& tile, std::array<std::uint32_t, 3>& running);

    const unsigned char* data_;
    const velmo::testsupport::TileFormat& f_;
    std::array<bool, 13> stored_{};
    std::array<bool, 46> uses_{};
    std::uint32_t position_ = 0;
    unsigned depth_ = 0;
};

}  // namespace velmo_bench
