#include "toolkit/geo/rtree/reader/SharedNodeCache.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

using ::com::kest::map::tarnel::util::table::IOHashtable;
using ::com::kest::map::tarnel::util::table::IOHashtablePtr;

SharedNodeCache::SharedNodeCache(std::int32_t nodes)
    : maxSize(nodes), previous(new IOHashtable()), current(new IOHashtable()) {}

SharedNodeCache::~SharedNodeCache() = default;

void SharedNodeCache::setMaxSize(std::int32_t n) {
    maxSize = n;
    reset();
}

SpatialIndexIntReaderNodePtr SharedNodeCache::get(std::int32_t offset) {
    return SpatialIndexIntReaderNodePtr(previous->get(offset));
}

void SharedNodeCache::put(std::int32_t offset, const SpatialIndexIntReaderNodePtr& node) {
    if (count >= maxSize) return;
    current->put(offset, node);
    ++count;
}

void SharedNodeCache::nextGeneration() {
    const IOHashtablePtr former = previous;
    previous = current;
    current = former;
    count = 0;
}

void SharedNodeCache::clearPrevious() { previous->clear(); }

std::int32_t SharedNodeCache::getCount() { return count; }

void SharedNodeCache::reset() {
    previous = new IOHashtable();
    current = new IOHashtable();
    count = 0;
}

TOLV_REGISTER_CLASS_AT_LOAD(SharedNodeCache)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
