#pragma once
// Reads one map's bit stream, most significant bit first, through its MapDataReader. The map's
// file is reopened on demand; when the platform refuses, the map manager closes other maps' files.
#include <cstdint>
#include <cstring>

#include "base/Containers.h"
#include "engine/base/MapDataReader.h"

namespace com::kest::quor::base {

class BitReader {
public:
    // The map of identity path over [start, end) of file (of the path itself when file is null).
    BitReader(const char* path, const char* file, std::uint64_t start, std::uint64_t end);
    BitReader(const char* path, std::uint64_t start, std::uint64_t end) : BitReader(path, nullptr, start, end) {}
    ~BitReader();
    BitReader(const BitReader&) = delete;
    BitReader& operator=(const BitReader&) = delete;

    std::uint32_t readBit() {
        if (const unsigned char* p = hitWord()) {
            const std::uint32_t bit = (p[0] >> (7 - (position_ & 7))) & 1u;
            position_ += 1;
            return bit;
        }
        return readBitSlow();
    }
    // n up to 32: the field's value. A larger n (a corrupt width) gives the field's low 32 bits and
    // still advances by n.
    std::uint32_t readBits(std::uint32_t n) {
        if (n - 1u < 32u) {
            if (const unsigned char* p = hitWord()) {
                std::uint64_t w;
                std::memcpy(&w, p, sizeof w);
                w = __builtin_bswap64(w) << (position_ & 7);
                position_ += n;
                return static_cast<std::uint32_t>(w >> (64 - n));
            }
        }
        return readBitsSlow(n);
    }
    // Byte reads take the byte holding the current bit and ignore the bit offset.
    std::uint32_t readByte();
    std::uint32_t readUInt16();
    std::uint32_t readUInt32();
    // Little-endian.
    std::uint32_t readInt32();
    // L bytes and a terminating zero in the reader's scratch buffer.
    const char* readString(std::uint32_t length);
    void readStringInto(std::uint32_t length, com::kest::base::KString& out);
    // The n bits left-aligned into buffer, which holds at least n / 8 + 1 bytes; the bits of
    // buffer[n / 8] beyond the n-th are cleared. Returns the number of one bits.
    std::uint32_t readBytes(unsigned char* buffer, std::uint32_t n);

    // Opens the file for the current position, asking the map manager to close other files while
    // the open fails. Throws "unnecessary try of reopening bitreader!" below the open limit.
    void reopen();
    // Closes the file; the next read reopens it.
    void close();

    std::uint32_t position() const { return position_; }
    void setPosition(std::uint32_t bit) { position_ = bit; }
    std::uint32_t headerEnd() const { return headerEnd_; }
    void setHeaderEnd(std::uint32_t bit) { headerEnd_ = bit; }
    std::uint32_t openLimit() const { return openLimit_; }
    bool isOpen() const { return source_.isOpen(); }
    const unsigned char* lastBytes() const { return lastBytes_; }
    MapDataReader& source() { return source_; }
    const MapDataReader& source() const { return source_; }

private:
    // The hot path of the field reads: no reopening due and the 8 bytes from the current byte lie in
    // one block that the cache holds in way 0 or way 1 of its set. Sets lastBytes as a fetch would.
    const unsigned char* hitWord() {
        if (position_ > openLimit_ || !source_.isOpen()) return nullptr;
        const std::uint32_t byte = position_ >> 3;
        if ((byte & MapDataReader::kBlockMask) > MapDataReader::kBlockSize - 8) return nullptr;
        const unsigned char* p = source_.cachedRow(byte);
        if (p != nullptr) lastBytes_ = p;
        return p;
    }
    std::uint32_t readBitSlow();
    std::uint32_t readBitsSlow(std::uint32_t n);
    void prepareRead() {
        if (openLimit_ < position_ || !source_.isOpen()) reopen();
    }
    const unsigned char* fetch(std::uint32_t bytes) { return source_.getBytes(position_ >> 3, bytes); }
    std::uint32_t readBitsUpTo32(std::uint32_t n);

    const unsigned char* lastBytes_ = nullptr;
    com::kest::base::KVector<char> textBuffer_;
    MapDataReader source_;
    std::uint32_t position_ = 0;
    std::uint32_t lastByteCount_ = 0;
    std::uint32_t lastBitOffset_ = 0;
    std::uint32_t openLimit_ = 0;
    std::uint32_t headerEnd_ = 0;
};

}  // namespace com::kest::quor::base
