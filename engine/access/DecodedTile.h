#pragma once
// The one reader and writer of a decoded tile's layout in its cache node's buffer. Words and table
// entries are little-endian and go through byte helpers:
//   0 used size, 4 depth, 8 own-data end, 12..27 child addresses 0 to 3 (0 when absent), 28 B (the
//   type bitset's bytes), 32 the bit address of the next undecoded kind's lists, 36 the next kind to
//   decode (13 when done), 40 the cached packed size, 44 the type bitset (N presence bits, then the
//   own flags, bit i under mask 0x80 >> i % 8), then per kind 13 table positions, 13 list counts and
//   13 record counts, then the tables. A table of n lists and c columns holds n offsets of W bytes
//   (list bit address minus tile bit address), then for c > 0 a byte F and c columns of n values of
//   F bytes each.
#include <cstdint>

namespace com::kest::quor::access {

inline std::uint32_t loadLittleEndian(const unsigned char* p, std::uint32_t width) {
    std::uint32_t v = 0;
    for (std::uint32_t i = width; i-- > 0;) v = (v << 8) | p[i];
    return v;
}

inline void storeLittleEndian(unsigned char* p, std::uint32_t value, std::uint32_t width) {
    for (std::uint32_t i = 0; i < width; ++i) {
        p[i] = static_cast<unsigned char>(value & 0xFFu);
        value >>= 8;
    }
}

inline std::uint32_t loadWord(const unsigned char* base, std::uint32_t at) {
    const unsigned char* p = base + at;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
inline void storeWord(unsigned char* base, std::uint32_t at, std::uint32_t value) {
    storeLittleEndian(base + at, value, 4);
}

class DecodedTile {
public:
    static constexpr std::uint32_t kUsedSize = 0;
    static constexpr std::uint32_t kDepth = 4;
    static constexpr std::uint32_t kOwnDataEnd = 8;
    static constexpr std::uint32_t kChildren = 12;
    static constexpr std::uint32_t kBitsetBytes = 28;
    static constexpr std::uint32_t kNextListAddress = 32;
    static constexpr std::uint32_t kNextKind = 36;
    static constexpr std::uint32_t kPackedSize = 40;
    static constexpr std::uint32_t kBitset = 44;
    // The header words and the three per-kind arrays: the layout before the tables is B + this.
    static constexpr std::uint32_t kFixedBytes = 200;
    static constexpr std::uint32_t kKinds = 13;

    explicit DecodedTile(unsigned char* data) : data_(data) {}

    std::uint32_t usedSize() const { return loadWord(data_, kUsedSize); }
    std::uint32_t depth() const { return loadWord(data_, kDepth); }
    std::uint32_t ownDataEnd() const { return loadWord(data_, kOwnDataEnd); }
    // Child 0 to 3; 0 when absent.
    std::uint32_t childAddress(std::uint32_t child) const { return loadWord(data_, kChildren + 4 * child); }
    std::uint32_t bitsetBytes() const { return loadWord(data_, kBitsetBytes); }
    std::uint32_t nextListAddress() const { return loadWord(data_, kNextListAddress); }
    std::uint32_t nextKind() const { return loadWord(data_, kNextKind); }
    std::uint32_t packedSize() const { return loadWord(data_, kPackedSize); }
    bool typeBit(std::uint32_t i) const { return (data_[kBitset + i / 8] & (0x80u >> (i % 8))) != 0; }
    const unsigned char* bitset() const { return data_ + kBitset; }

    std::uint32_t tablePosition(std::uint32_t kind) const { return loadWord(data_, kindArray(0) + 4 * kind); }
    std::uint32_t listCount(std::uint32_t kind) const { return loadWord(data_, kindArray(1) + 4 * kind); }
    std::uint32_t recordCount(std::uint32_t kind) const { return loadWord(data_, kindArray(2) + 4 * kind); }

    // List i of the kind: its offset from the tile's bit address, with the tile's offset width W.
    std::uint32_t listOffset(std::uint32_t kind, std::uint32_t i, std::uint32_t offsetWidth) const {
        return loadLittleEndian(data_ + tablePosition(kind) + i * offsetWidth, offsetWidth);
    }
    // F of a kind with columns.
    std::uint32_t columnWidth(std::uint32_t kind, std::uint32_t offsetWidth) const {
        return data_[tablePosition(kind) + listCount(kind) * offsetWidth];
    }
    // Column j's value for list i: the index of list i's first child list of the j-th child kind.
    std::uint32_t column(std::uint32_t kind, std::uint32_t j, std::uint32_t i, std::uint32_t offsetWidth) const {
        const std::uint32_t n = listCount(kind);
        const std::uint32_t f = columnWidth(kind, offsetWidth);
        return loadLittleEndian(data_ + tablePosition(kind) + n * offsetWidth + 1 + (j * n + i) * f, f);
    }

    void setWord(std::uint32_t at, std::uint32_t value) { storeWord(data_, at, value); }
    void setTablePosition(std::uint32_t kind, std::uint32_t v) { storeWord(data_, kindArray(0) + 4 * kind, v); }
    void setListCount(std::uint32_t kind, std::uint32_t v) { storeWord(data_, kindArray(1) + 4 * kind, v); }
    void setRecordCount(std::uint32_t kind, std::uint32_t v) { storeWord(data_, kindArray(2) + 4 * kind, v); }
    unsigned char* bytes() { return data_; }

private:
    // Array a (0 table positions, 1 list counts, 2 record counts) after the bitset.
    std::uint32_t kindArray(std::uint32_t a) const { return kBitset + bitsetBytes() + a * 4 * kKinds; }

    unsigned char* data_;
};

}  // namespace com::kest::quor::access
