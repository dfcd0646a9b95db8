#pragma once
// A digest of whole outputs: numbers are added by their bits (doubles bit for bit, so a changed
// last bit or another NaN shows), and the digest is the start of their SHA-256. A table of such
// digests, made once from seeded inputs, holds what an algorithm gave before it was made faster.
#include <bit>
#include <cstdint>
#include <string>

#include "support/Sha256.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace velmo::test {

class OutputDigest {
public:
    void add(std::int64_t v) {
        for (std::int32_t b = 0; b < 8; ++b) bytes_.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * b)) & 0xFF));
        // Chained in blocks, so that large outputs need no large memory.
        if (bytes_.size() >= kBlock) bytes_ = velmo::testsupport::sha256Hex(bytes_);
    }
    void add(double v) { add(std::bit_cast<std::int64_t>(v)); }
    // The size, then every point's kind and coordinates.
    void add(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g) {
        add(static_cast<std::int64_t>(g->size));
        for (std::int32_t i = 0; i < g->size; ++i) {
            add(static_cast<std::int64_t>(g->kinds->data[i]));
            add(g->x->data[i]);
            add(g->y->data[i]);
        }
    }
    void add(const com::kest::map::tarnel::geo::DoublePointBufferPtr& b) {
        add(static_cast<std::int64_t>(b->size));
        for (std::int32_t i = 0; i < b->size; ++i) {
            add(b->x->data[i]);
            add(b->y->data[i]);
        }
    }
    // Sixteen hexadecimal digits.
    std::string hex() const { return velmo::testsupport::sha256Hex(bytes_).substr(0, 16); }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::string bytes_;
};

}  // namespace velmo::test
