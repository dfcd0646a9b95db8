#include "engine/base/MapDataReader.h"

#include <cstring>
#include <stdexcept>

#include "engine/base/MapManager.h"

namespace com::kest::quor::base {

BlockCache& BlockCache::instance() {
    static BlockCache cache;
    return cache;
}

BlockCache::BlockCache() {
    for (std::uint32_t way = 0; way < 2; ++way) {
        data_[way].assign(std::size_t{kSlots} * kBlockSize, 0);
        rows_[way] = data_[way].data();
        for (std::uint32_t slot = 0; slot < kSlots; ++slot) tags_[way][slot] = kEmpty;
    }
    std::memset(replacement_, 0, sizeof replacement_);
}

MapDataReader::MapDataReader(const char* path, const char* file, std::uint64_t start, std::uint64_t end)
    : path_(internMapPath(path)), start_(start), end_(end), hasFile_(file != nullptr), cache_(BlockCache::instance()) {
    mapIndex_ = *mapPathPool().shortSlot(path_);
    keyBase_ = std::uint64_t{mapIndex_} << 32;
    if (hasFile_) fileName_.assign(file);
}

MapDataReader::~MapDataReader() { close(); }

bool MapDataReader::open() {
    if (file_ != nullptr) return true;
    file_ = std::fopen(fileToOpen(), "rb");
    if (file_ == nullptr) return false;
    // The block cache is the only buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

void MapDataReader::close() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}

void MapDataReader::loadBlock(std::uint32_t way, std::uint32_t slot, std::uint32_t block) {
    unsigned char* target = cache_.block(way, slot);
    if (file_ == nullptr) {
        // Nothing to read from: zeros, and nothing cached under the key.
        std::memset(target, 0, BlockCache::kBlockSize);
        cache_.tag(way, slot) = BlockCache::kEmpty;
        return;
    }
    const std::uint64_t at = start_ + std::uint64_t{block} * BlockCache::kBlockSize;
    std::size_t got = 0;
    if (at <= static_cast<std::uint64_t>(INT64_MAX) && fseeko(file_, static_cast<off_t>(at), SEEK_SET) == 0) {
        got = std::fread(target, 1, BlockCache::kBlockSize, file_);
        std::clearerr(file_);
    }
    // Past the end of the file the block holds zeros, never another map's stale bytes.
    if (got < BlockCache::kBlockSize) std::memset(target + got, 0, BlockCache::kBlockSize - got);
    cache_.tag(way, slot) = key(block);
}

const unsigned char* MapDataReader::fetch(std::uint32_t offset, std::uint32_t n) {
    const std::uint32_t block = offset >> BlockCache::kBlockShift;
    const std::uint32_t inner = offset & BlockCache::kBlockMask;
    const std::uint32_t slot = block & BlockCache::kSetMask;
    const std::uint64_t k = key(block);
    BlockCache& c = cache_;

    if (std::uint64_t{inner} + n <= BlockCache::kBlockSize) {
        for (std::uint32_t way = 0; way < 2; ++way) {
            if (c.tag(way, slot) == k) return c.block(way, slot) + inner;
        }
        if (slot == 0) {
            for (std::uint32_t way = 0; way < 2; ++way) {
                if (c.tag(way, BlockCache::kSlots - 1) == k) return c.block(way, BlockCache::kSlots - 1) + inner;
            }
        }
        std::uint8_t& r = c.replacement(slot);
        const std::uint32_t way = r;
        r ^= 1u;
        loadBlock(way, slot, block);
        return c.block(way, slot) + inner;
    }

    if (std::uint64_t{inner} + n > 2 * BlockCache::kBlockSize) {
        throw std::runtime_error("map data fetch spans more than two blocks");
    }
    // A 32-bit offset has at most 2^22 blocks, so the next block number never wraps.
    const std::uint32_t next = block + 1;
    const std::uint64_t k1 = key(next);
    const std::uint32_t slot1 = slot + 1;
    std::uint32_t way;
    if (c.tag(0, slot) == k) {
        way = 0;
        if (c.tag(0, slot1) != k1) loadBlock(0, slot1, next);
    } else if (c.tag(0, slot1) == k1) {
        way = 0;
        loadBlock(0, slot, block);
    } else if (c.tag(1, slot1) == k1) {
        way = 1;
        if (c.tag(1, slot) != k) loadBlock(1, slot, block);
    } else {
        std::uint8_t& r = c.replacement(slot);
        way = r;
        r ^= 1u;
        loadBlock(way, slot, block);
        loadBlock(way, slot1, next);
    }
    return c.block(way, slot) + inner;
}

}  // namespace com::kest::quor::base
