#pragma once
// Writes a bit stream most significant bit first, as native map files hold it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmo::testsupport {

class BitWriter {
public:
    // The low n bits of value, n from 0 to 64.
    void bits(std::uint64_t value, unsigned n);
    void uint16BE(std::uint32_t value) { bits(value & 0xFFFFu, 16); }
    void uint32BE(std::uint32_t value) { bits(value, 32); }
    void uint32LE(std::uint32_t value);
    void bytes(const void* data, std::size_t n);
    void bytes(std::string_view text) { bytes(text.data(), text.size()); }
    // Zero bits up to the next byte boundary.
    void align();

    std::uint64_t bitPosition() const { return bitCount_; }
    std::size_t bytePosition() const { return static_cast<std::size_t>((bitCount_ + 7) / 8); }
    // Overwrites n bits at an earlier bit position (sizes and addresses known only later).
    void patch(std::uint64_t bitPosition, std::uint64_t value, unsigned n);

    const std::vector<unsigned char>& data() const { return data_; }

private:
    void setBit(std::uint64_t at, bool one);
    std::vector<unsigned char> data_;
    std::uint64_t bitCount_ = 0;
};

// The n bits at bitPosition, read one bit at a time; bits beyond data read as 0.
std::uint64_t referenceBits(const unsigned char* data, std::size_t size, std::uint64_t bitPosition, unsigned n);

}  // namespace velmo::testsupport
