#pragma once
// Unpacking of the library's embedded LZMA-alone blocks (5 property bytes, an 8-byte little-endian
// size of which the low 32 bits count, then the compressed stream).
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::base {

// Resizes text to the stored size and decodes into it; returns the decoder's result code (0 on
// success). After a failure the text keeps the stored size and its undecoded tail keeps what it held.
// A block shorter than its 13-byte header gives 6 (input ended), a size the allocator cannot give
// 2 (out of memory); both leave the text alone. Nothing is thrown.
int lzmaDecompressToString(com::kest::base::KString& text, const unsigned char* block, std::uint32_t length);

}  // namespace com::kest::quor::base
