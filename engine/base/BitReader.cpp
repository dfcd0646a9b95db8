#include "engine/base/BitReader.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "engine/base/MapManager.h"

namespace com::kest::quor::base {

namespace {

struct FieldShape {
    std::uint8_t bytes;  // bytes to fetch, 5 when the field spills into a fifth byte
    std::uint8_t shift;  // right shift of the fetched word, or for 5 bytes the left shift s
    std::uint32_t mask;  // bits of the fetched word that belong to the field
};

// Low `bits` bits set; 32 and more give all ones.
constexpr std::uint32_t lowMask(std::uint32_t bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1u;
}

// Indexed by n * 8 + o.
constexpr std::array<FieldShape, 33 * 8> makeShapes() {
    std::array<FieldShape, 33 * 8> t{};
    for (std::uint32_t n = 0; n <= 32; ++n) {
        for (std::uint32_t o = 0; o < 8; ++o) {
            FieldShape& f = t[n * 8 + o];
            if (n == 0) continue;
            if (o + n <= 32) {
                std::uint32_t b = (o + n + 7) / 8;
                f.bytes = static_cast<std::uint8_t>(b);
                f.mask = lowMask(8 * b - o);
                f.shift = static_cast<std::uint8_t>(8 * b - o - n);
            } else {
                f.bytes = 5;
                f.mask = lowMask(32 - o);
                f.shift = static_cast<std::uint8_t>(o + n - 32);
            }
        }
    }
    return t;
}

constexpr std::array<FieldShape, 33 * 8> kShapes = makeShapes();

constexpr std::uint8_t kNibbleOnes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

std::uint32_t bigEndian(const unsigned char* p, std::uint32_t n) {
    std::uint32_t w = 0;
    for (std::uint32_t i = 0; i < n; ++i) w = (w << 8) | p[i];
    return w;
}

// Bytes of output per fetch in readBytes: the source then needs at most one more byte, so a fetch
// never spans more than two blocks.
constexpr std::uint32_t kPieceBytes = 1024;

}  // namespace

BitReader::BitReader(const char* path, const char* file, std::uint64_t start, std::uint64_t end)
    : textBuffer_(513, 0), source_(path, file, start, end) {}

BitReader::~BitReader() { source_.close(); }

void BitReader::close() {
    source_.close();
    openLimit_ = 0;
}

void BitReader::reopen() {
    if (position_ < openLimit_) throw std::runtime_error("unnecessary try of reopening bitreader!");
    for (std::uint8_t t = 0;; ++t) {
        const bool opened = source_.open();
        if (position_ < headerEnd_) {
            openLimit_ = opened ? headerEnd_ : 0;
        } else {
            openLimit_ = opened ? 0xFFFFFFFFu : 0;
        }
        if (openLimit_ != 0) return;
        const std::uint64_t size = source_.sizeInBits();
        MapManager::instance().releaseMemory(t < 32 ? size >> t : 0);
    }
}

std::uint32_t BitReader::readBitSlow() {
    prepareRead();
    const unsigned char* p = fetch(1);
    lastBytes_ = p;
    std::uint32_t bit = (p[0] >> (7 - (position_ & 7))) & 1u;
    position_ += 1;
    return bit;
}

std::uint32_t BitReader::readBitsUpTo32(std::uint32_t n) {
    const std::uint32_t o = position_ & 7;
    const FieldShape& f = kShapes[n * 8 + o];
    const unsigned char* p = fetch(f.bytes);
    std::uint32_t result;
    if (f.bytes <= 4) {
        result = (bigEndian(p, f.bytes) & f.mask) >> f.shift;
    } else {
        // 1 <= s <= 7, so neither shift reaches 32.
        result = ((bigEndian(p, 4) & f.mask) << f.shift) | (std::uint32_t{p[4]} >> (8 - f.shift));
    }
    lastBytes_ = p;
    position_ += n;
    return result;
}

std::uint32_t BitReader::readBitsSlow(std::uint32_t n) {
    if (n == 0) return 0;
    if (n > 32) {
        // The field's low 32 bits end where the field ends.
        position_ += n - 32;
        prepareRead();
        return readBitsUpTo32(32);
    }
    prepareRead();
    return readBitsUpTo32(n);
}

std::uint32_t BitReader::readByte() {
    prepareRead();
    const unsigned char* p = fetch(1);
    position_ += 8;
    return p[0];
}

std::uint32_t BitReader::readUInt16() {
    prepareRead();
    const unsigned char* p = fetch(2);
    lastBytes_ = p;
    position_ += 16;
    return bigEndian(p, 2);
}

std::uint32_t BitReader::readUInt32() {
    prepareRead();
    const unsigned char* p = fetch(4);
    lastBytes_ = p;
    position_ += 32;
    return bigEndian(p, 4);
}

std::uint32_t BitReader::readInt32() {
    prepareRead();
    const unsigned char* p = fetch(4);
    position_ += 32;
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

const char* BitReader::readString(std::uint32_t length) {
    prepareRead();
    const std::size_t needed = std::size_t{length} + 1;
    if (textBuffer_.size() < needed) textBuffer_.resize(needed);
    std::uint32_t byte = position_ >> 3;
    std::uint32_t done = 0;
    while (done < length) {
        std::uint32_t piece = length - done > 1024 ? 1024 : length - done;
        std::memcpy(textBuffer_.data() + done, source_.getBytes(byte + done, piece), piece);
        done += piece;
    }
    textBuffer_[length] = 0;
    position_ += length * 8;
    return textBuffer_.data();
}

void BitReader::readStringInto(std::uint32_t length, com::kest::base::KString& out) {
    if (length > 1024) {
        readString(length);
        out.assign(textBuffer_.data(), length);
        return;
    }
    prepareRead();
    const unsigned char* p = fetch(length);
    out.assign(reinterpret_cast<const char*>(p), length);
    position_ += length * 8;
}

std::uint32_t BitReader::readBytes(unsigned char* buffer, std::uint32_t n) {
    if (n == 0) return 0;
    prepareRead();
    const std::uint32_t o = position_ & 7;
    const std::uint32_t outBytes = n / 8 + 1;
    const std::uint32_t firstByte = position_ >> 3;
    for (std::uint32_t done = 0; done < outBytes;) {
        const std::uint32_t piece = outBytes - done > kPieceBytes ? kPieceBytes : outBytes - done;
        // The shifted copy takes its low bits from one byte further on.
        const std::uint32_t fetchBytes = o != 0 ? piece + 1 : piece;
        const unsigned char* p = source_.getBytes(firstByte + done, fetchBytes);
        lastBytes_ = p;
        if (o == 0) {
            std::memcpy(buffer + done, p, piece);
        } else {
            for (std::uint32_t i = 0; i < piece; ++i) {
                buffer[done + i] = static_cast<unsigned char>((p[i] << o) | (p[i + 1] >> (8 - o)));
            }
        }
        done += piece;
    }
    const std::uint32_t rest = n % 8;
    buffer[n / 8] = static_cast<unsigned char>(buffer[n / 8] & (rest == 0 ? 0u : (0xFFu << (8 - rest)) & 0xFFu));
    lastByteCount_ = (n + o + 8) >> 3;
    lastBitOffset_ = o;
    position_ += n;
    std::uint32_t ones = 0;
    for (std::uint32_t i = 0; i <= n / 8; ++i) ones += kNibbleOnes[buffer[i] & 15u] + kNibbleOnes[buffer[i] >> 4];
    return ones;
}

}  // namespace com::kest::quor::base
