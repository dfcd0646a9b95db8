#pragma once
// The process-wide registry of loaded maps: one Map per path, each path a map index of its own for
// the life of the process.
#include <cstdint>

#include "engine/base/NameList.h"
#include "engine/base/StringPool.h"

namespace com::kest::quor::base {

class Map;

// Set when the map path pool is made and cleared at exit just before it is destroyed; never
// destroyed itself, so map destruction at exit can still read it.
extern bool mapPathPoolAlive;

// 50 buckets, load factor 2, a header holding the path's 16-bit map index, private copies.
StringPool& mapPathPool();

// The pooled path; a path new to the pool gets the next map index. Throws std::runtime_error
// "too many maps already loaded!" for a new path once the indexes 0 to 65535 are all given out.
const char* internMapPath(const char* path);

// The next map index to give out, as a count of the indexes given so far (65536 when exhausted).
std::uint32_t nextMapIndex();

// Stamped into a map by Map::touch, then incremented: larger is more recent.
extern std::uint32_t mapUseCounter;

class MapManager {
public:
    static MapManager& instance();

    // A counted reference (give it back with release) or null: null when start equals end, the
    // header cannot be read or the load runs out of memory (then nothing of the map stays
    // registered). Throws std::runtime_error once the slot count is 65535, and passes on the
    // reopen loop's errors. The path is the map's identity; file is the file holding the range (the
    // path itself when null). A known path gives its map whatever file and range are given.
    Map* load(const char* path, const char* file, std::uint64_t start, std::uint64_t end);
    Map* load(const char* path, std::uint64_t start, std::uint64_t end) { return load(path, nullptr, start, end); }
    // No reference is added.
    Map* getMap(std::uint32_t index) const;
    Map* findByPath(const char* path) const;
    // Clears the slot on the last reference; map becomes null.
    void release(Map*& map);
    void resize(std::uint32_t n, Map* fill);
    // Closes the files of the least recently used maps with open files, at least one, until the
    // closed sizes in bits pass the larger of requestBits and 0x64000000. Throws std::runtime_error
    // when no file can be closed.
    void releaseMemory(std::uint64_t requestBits);

    std::uint32_t slotCount() const { return slots_.size(); }

private:
    MapManager() = default;
    NameList<Map*> slots_;
};

}  // namespace com::kest::quor::base
