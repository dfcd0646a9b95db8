#pragma once
// Byte access to one map's range of a file through the process-wide cache of 1024-byte blocks.
#include <cstdint>
#include <cstdio>

#include "base/Containers.h"

namespace com::kest::quor::base {

// 257 slots per way (256 sets and the overflow slot that takes the second block of a fetch
// crossing out of set 255), two ways, one alternating replacement byte per slot. A block's key is
// map index << 32 | block number.
class BlockCache {
public:
    static constexpr std::uint32_t kBlockShift = 10;
    static constexpr std::uint32_t kBlockSize = 1024;
    static constexpr std::uint32_t kBlockMask = 1023;
    static constexpr std::uint32_t kSetMask = 255;
    static constexpr std::uint32_t kSlots = 257;
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    static BlockCache& instance();

    unsigned char* block(std::uint32_t way, std::uint32_t slot) {
        return data_[way].data() + std::size_t{slot} * kBlockSize;
    }
    std::uint64_t& tag(std::uint32_t way, std::uint32_t slot) { return tags_[way][slot]; }
    std::uint8_t& replacement(std::uint32_t slot) { return replacement_[slot]; }
    // The byte at offset in the row holding the block of the key in way 0 or way 1 of its set, else
    // what miss () gives: the hit test of a one-block fetch, without touching the replacement bytes.
    template <typename Miss>
    static const unsigned char* hit(std::uint32_t offset, std::uint64_t key, Miss miss) {
        const std::uint32_t slot = (offset >> kBlockShift) & kSetMask;
        // slot * 1024 + the offset within the block
        const std::uint32_t at = offset & ((kSetMask + 1) * kBlockSize - 1);
        if (tags_[0][slot] == key) [[likely]] return rows_[0] + at;
        if (tags_[1][slot] == key) return rows_[1] + at;
        return miss();
    }

private:
    BlockCache();
    com::kest::base::KVector<unsigned char> data_[2];
    // Static storage, so the inline hit test addresses them directly; empty until the cache exists.
    static inline constinit unsigned char* rows_[2] = {nullptr, nullptr};
    static inline constinit std::uint64_t tags_[2][kSlots] = {};
    std::uint8_t replacement_[kSlots];
};

class MapDataReader {
public:
    static constexpr std::uint32_t kBlockSize = BlockCache::kBlockSize;
    static constexpr std::uint32_t kBlockMask = BlockCache::kBlockMask;

    // Interns the path, the map's identity, in the map path pool; a path new to the pool receives
    // the next map index. Throws std::runtime_error "too many maps already loaded!" for a new path
    // once all 65536 indexes are given out. The file opened is file, or the path itself when file
    // is null: a member of an archive names its archive as its file.
    MapDataReader(const char* path, const char* file, std::uint64_t start, std::uint64_t end);
    MapDataReader(const char* path, std::uint64_t start, std::uint64_t end) : MapDataReader(path, nullptr, start, end) {}
    ~MapDataReader();
    MapDataReader(const MapDataReader&) = delete;
    MapDataReader& operator=(const MapDataReader&) = delete;

    // n contiguous bytes of the map at offset, valid until the next fetch. The range may cross at
    // most one block boundary ((offset & 1023) + n <= 2048); anything larger throws.
    const unsigned char* getBytes(std::uint32_t offset, std::uint32_t n) {
        if (n > BlockCache::kBlockSize - (offset & BlockCache::kBlockMask)) return fetch(offset, n);
        return BlockCache::hit(offset, keyBase_ | (offset >> BlockCache::kBlockShift), [&] { return fetch(offset, n); });
    }
    // The byte at offset inside its cached block, or null when the block is not in way 0 or way 1
    // of its set. Changes nothing in the cache.
    const unsigned char* cachedRow(std::uint32_t offset) const {
        return BlockCache::hit(offset, keyBase_ | (offset >> BlockCache::kBlockShift),
                          []() -> const unsigned char* { return nullptr; });
    }

    bool open();
    void close();
    bool isOpen() const { return file_ != nullptr; }

    const char* path() const { return path_; }
    const char* fileToOpen() const { return hasFile_ ? fileName_.c_str() : path_; }
    std::uint64_t start() const { return start_; }
    std::uint64_t end() const { return end_; }
    // A file other than the path was given.
    bool hasFile() const { return hasFile_; }
    std::uint16_t mapIndex() const { return mapIndex_; }
    // The byte range in bits; 0 when end lies before start.
    std::uint64_t sizeInBits() const { return end_ > start_ ? (end_ - start_) * 8 : 0; }

private:
    // Every fetch that the inline hit test does not answer: misses, crossings and slot 256.
    [[gnu::noinline]] const unsigned char* fetch(std::uint32_t offset, std::uint32_t n);
    void loadBlock(std::uint32_t way, std::uint32_t slot, std::uint32_t block);
    std::uint64_t key(std::uint32_t block) const { return keyBase_ | block; }

    const char* path_;
    com::kest::base::KString fileName_;
    std::uint64_t start_;
    std::uint64_t end_;
    bool hasFile_;
    std::FILE* file_ = nullptr;
    std::uint16_t mapIndex_;
    std::uint64_t keyBase_;  // map index << 32
    BlockCache& cache_;
};

}  // namespace com::kest::quor::base
