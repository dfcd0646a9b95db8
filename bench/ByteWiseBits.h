#pragma once
// The plain way to read MSB-first bit fields from bytes in memory: whole bytes, then the field cut
// out of them. The reference of the map-reading benchmarks.
#include <cstdint>

namespace velmo_bench {

// n from 0 to 32.
inline std::uint32_t byteWiseBits(const unsigned char* data, std::uint32_t bit, std::uint32_t n) {
    if (n == 0) return 0;
    const std::uint32_t first = bit >> 3;
    const std::uint32_t last = (bit + n - 1) >> 3;
    std::uint64_t w = 0;
    for (std::uint32_t i = first; i <= last; ++i) w = (w << 8) | data[i];
    const std::uint32_t tail = (last + 1) * 8 - (bit + n);
    return static_cast<std::uint32_t>((w >> tail) & ((std::uint64_t{1} << n) - 1));
}

}  // namespace velmo_bench
