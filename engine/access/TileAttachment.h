#pragma once
// An object that a decoded tile owns: deleted with the tile, its bytes counted in the tile cache.
// Whoever attaches one adds its byteSize to decodedTileBytes, and later growth as it happens.
#include <cstdint>

namespace com::kest::quor::access {

class TileAttachment {
public:
    virtual ~TileAttachment() = default;
    virtual std::uint32_t byteSize() const = 0;
};

}  // namespace com::kest::quor::access
