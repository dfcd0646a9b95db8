#include "BitWriter.h"

#include <stdexcept>

namespace velmo::testsupport {

void BitWriter::setBit(std::uint64_t at, bool one) {
    const std::size_t byte = static_cast<std::size_t>(at / 8);
    if (byte >= data_.size()) data_.resize(byte + 1, 0);
    const auto mask = static_cast<unsigned char>(0x80u >> (at % 8));
    if (one) {
        data_[byte] = static_cast<unsigned char>(data_[byte] | mask);
    } else {
        data_[byte] = static_cast<unsigned char>(data_[byte] & ~mask);
    }
}

void BitWriter::bits(std::uint64_t value, unsigned n) {
    if (n > 64) throw std::invalid_argument("BitWriter: more than 64 bits");
    for (unsigned i = n; i-- > 0;) setBit(bitCount_++, ((value >> i) & 1u) != 0);
}

void BitWriter::uint32LE(std::uint32_t value) {
    for (unsigned i = 0; i < 4; ++i) bits((value >> (8 * i)) & 0xFFu, 8);
}

void BitWriter::bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) bits(p[i], 8);
}

void BitWriter::align() {
    while (bitCount_ % 8 != 0) setBit(bitCount_++, false);
}

void BitWriter::patch(std::uint64_t bitPosition, std::uint64_t value, unsigned n) {
    if (n > 64 || bitPosition + n > bitCount_) throw std::invalid_argument("BitWriter: patch outside the stream");
    for (unsigned i = 0; i < n; ++i) setBit(bitPosition + i, ((value >> (n - 1 - i)) & 1u) != 0);
}

std::uint64_t referenceBits(const unsigned char* data, std::size_t size, std::uint64_t bitPosition, unsigned n) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) {
        const std::uint64_t at = bitPosition + i;
        const std::size_t byte = static_cast<std::size_t>(at / 8);
        const unsigned bit = byte < size ? (data[byte] >> (7 - at % 8)) & 1u : 0u;
        v = (v << 1) | bit;
    }
    return v;
}

}  // namespace velmo::testsupport
