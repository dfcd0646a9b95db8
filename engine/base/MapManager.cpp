#include "engine/base/MapManager.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/base/BitReader.h"
#include "engine/base/Map.h"

namespace com::kest::quor::base {

bool mapPathPoolAlive = false;
std::uint32_t mapUseCounter = 0;

namespace {

constexpr std::uint32_t kMapIndexCount = 65536;
std::uint32_t givenMapIndexes = 0;

struct MapPathPoolHolder {
    StringPool pool{50, 2, sizeof(std::uint16_t) + 1, true};
    MapPathPoolHolder() { mapPathPoolAlive = true; }
    ~MapPathPoolHolder() { mapPathPoolAlive = false; }
};

}  // namespace

StringPool& mapPathPool() {
    static MapPathPoolHolder holder;
    return holder.pool;
}

std::uint32_t nextMapIndex() { return givenMapIndexes; }

const char* internMapPath(const char* path) {
    StringPool& pool = mapPathPool();
    if (const char* known = pool.find(path)) return known;
    // Indexes are never reused: a 65537th path would share one with an earlier map.
    if (givenMapIndexes >= kMapIndexCount) throw std::runtime_error("too many maps already loaded!");
    const char* pooled = nullptr;
    pool.insert(path, 0, &pooled);
    *pool.shortSlot(pooled) = static_cast<std::uint16_t>(givenMapIndexes);
    ++givenMapIndexes;
    return pooled;
}

MapManager& MapManager::instance() {
    static MapManager manager;
    return manager;
}

Map* MapManager::getMap(std::uint32_t index) const { return index < slots_.size() ? slots_[index] : nullptr; }

Map* MapManager::findByPath(const char* path) const {
    const char* pooled = mapPathPool().find(path);
    if (pooled == nullptr) return nullptr;
    return getMap(*mapPathPool().shortSlot(pooled));
}

Map* MapManager::load(const char* path, const char* file, std::uint64_t start, std::uint64_t end) {
    if (start == end) return nullptr;
    Map* found = findByPath(path);
    const std::uint32_t count = slots_.size();
    if ((count & 0xFFFFu) == 0xFFFFu) throw std::runtime_error("too many maps already loaded!");
    if (found != nullptr) {
        found->retain();
        return found;
    }
    try {
        // Both are destroyed when the map's constructor throws; the path keeps its index.
        auto reader = std::make_unique<BitReader>(path, file, start, end);
        auto map = std::make_unique<Map>(std::move(reader));
        if (map->reader().headerEnd() == 0) return nullptr;
        const std::uint32_t index = map->mapIndex();
        if (index >= count) resize(index + 1, nullptr);
        slots_[index] = map.get();
        return map.release();
    } catch (const std::bad_alloc&) {
        // Out of memory: the map is not loaded, and what it had registered went with it.
        return nullptr;
    }
}

void MapManager::release(Map*& map) {
    if (map == nullptr) return;
    if (map->referenceCount() == 1) {
        const std::uint32_t index = map->mapIndex();
        if (index < slots_.size() && slots_[index] == map) slots_[index] = nullptr;
    }
    map->release();
    map = nullptr;
}

void MapManager::resize(std::uint32_t n, Map* fill) {
    const std::uint32_t reserved = slots_.reserved();
    slots_.resize(n);
    for (std::uint32_t i = reserved; i < n; ++i) slots_[i] = fill;
}

void MapManager::releaseMemory(std::uint64_t requestBits) {
    if (slots_.size() == 0) throw std::runtime_error("not able to release one map (no map loaded)!");
    com::kest::base::KVector<Map*> open;
    for (Map* m : slots_) {
        if (m != nullptr && m->reader().isOpen()) open.push_back(m);
    }
    std::stable_sort(open.begin(), open.end(), [](const Map* a, const Map* b) { return a->useStamp() < b->useStamp(); });
    if (open.empty()) throw std::runtime_error("not able to release one map!");
    const std::uint64_t limit = std::max<std::uint64_t>(requestBits, 0x64000000u);
    std::uint64_t sum = 0;
    for (Map* m : open) {
        sum += m->reader().source().sizeInBits();
        m->close();
        if (sum > limit) break;
    }
}

}  // namespace com::kest::quor::base
