#pragma once
// A map-file byte buffer holding given bytes, for the decoder tests.
#include <cstdint>
#include <vector>

#include "toolkit/util/DataBuffer.h"

namespace velmo::test {

// The bytes written one by one, position 0.
inline com::kest::map::tarnel::util::DataBufferPtr bufferOf(const std::vector<std::uint8_t>& bytes) {
    com::kest::map::tarnel::util::DataBufferPtr b(new com::kest::map::tarnel::util::DataBuffer());
    for (const std::uint8_t v : bytes) b->writeByte(v);
    b->position = 0;
    return b;
}

}  // namespace velmo::test
