#include "engine/access/TileEdgeIndex.h"

#include <algorithm>

#include "engine/access/TileCursor.h"

namespace com::kest::quor::access {

namespace {

bool keyAbove(const EdgeIndexEntry& a, const EdgeIndexEntry& b) { return a.key > b.key; }

}  // namespace

TileEdgeIndex::TileEdgeIndex(const TileCursor& cursor) : band(cursor.tileCentre(), cursor.tileSide()) {}

std::uint32_t TileEdgeIndex::byteSize() const {
    const std::uint64_t n = std::uint64_t{seeks.size()} + sorted.size() + 8;
    // An index never holds anywhere near 2^29 entries: the decoded tile would have to be larger.
    return static_cast<std::uint32_t>(8 * n);
}

void TileEdgeIndex::merge(EdgeIndexEntries& pending) {
    std::sort(pending.begin(), pending.end(), keyAbove);
    const auto old = static_cast<std::ptrdiff_t>(sorted.size());
    sorted.insert(sorted.end(), pending.begin(), pending.end());
    // The standard stable merge takes a temporary buffer when it can get one, halving its request
    // on failure, and merges without one otherwise.
    if (old != 0) std::inplace_merge(sorted.begin(), sorted.begin() + old, sorted.end(), keyAbove);
    pending.clear();
}

void TileEdgeIndex::collect(std::uint32_t c, std::uint32_t t, EdgeIndexEntries& out) const {
    const std::uint32_t lower = windowLower(c, t);
    const std::uint64_t top = std::uint64_t{lower} + 2 * std::uint64_t{t};
    const std::uint32_t upper = top > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(top);
    const std::size_t first = out.size();
    // Largest key first: the window's entries follow the ones above its upper end.
    auto from = std::partition_point(sorted.begin(), sorted.end(), [&](const EdgeIndexEntry& e) { return e.key > upper; });
    for (auto it = from; it != sorted.end() && it->key >= lower; ++it) out.push_back(*it);
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(begin, out.end(), [](const EdgeIndexEntry& a, const EdgeIndexEntry& b) { return a.element < b.element; });
    out.erase(std::unique(begin, out.end(),
                          [](const EdgeIndexEntry& a, const EdgeIndexEntry& b) { return a.element == b.element; }),
              out.end());
}

}  // namespace com::kest::quor::access
