#pragma once
// Writes LZMA-alone blocks (5 property bytes, 8-byte little-endian size, stream) for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmo::testsupport {

struct LzmaAloneOptions {
    bool endMark = false;            // write the stream's end marker
    std::uint32_t sizeHighWord = 0;  // bytes 9 to 12 of the size field
};

// The true 32-bit size goes into bytes 5 to 8. Throws std::runtime_error when the encoder fails.
std::vector<unsigned char> writeLzmaAlone(const void* data, std::size_t size, LzmaAloneOptions options = {});

}  // namespace velmo::testsupport
