#include "engine/access/TileEdgeIndex.h"

#include <algorithm>

#include "engine/access/TileCursor.h"

namespace com::kest::quor::access {

namespace {

bool keyAbove(const EdgeIndexEntry& a, const EdgeIndexEntry& b) { return a.key > b.key; }

constexpr std::uint32_t kTagShift = 20;
constexpr std::uint32_t kBucketMask = 0x7FF;
constexpr std::uint32_t kYAxis = 0x800;

std::uint8_t bucketShift(std::uint32_t side) {
    std::uint8_t bits = 0;
    while (bits < 32 && (side >> bits) != 0) ++bits;
    const std::uint8_t s = bits > 9 ? static_cast<std::uint8_t>(bits - 9) : 0;
    return s > 21 ? 21 : s;
}

}  // namespace

TileEdgeIndex::TileEdgeIndex(const TileCursor& cursor, std::uint32_t elements)
    : band(cursor.tileCentre(), cursor.tileSide()),
      tagged(elements < kTaggedElements),
      shift(bucketShift(cursor.tileSide())) {}

std::uint32_t TileEdgeIndex::tagOf(const Position& node) const {
    const Position c = band.center();
    // A node nearer the vertical line lies on an arm running north-south: y tells it apart.
    if (ringDistance(node.x, c.x) < ringDistance(node.y, c.y)) return kYAxis | ((node.y >> shift) & kBucketMask);
    return (node.x >> shift) & kBucketMask;
}

bool TileEdgeIndex::tagAdmits(std::uint32_t tag, const Position& at, std::uint32_t t) const {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    if ((tag & kYAxis) != 0) {
        // y is compared plainly: the window is held inside the axis.
        lo = at.y >= t ? at.y - t : 0u;
        hi = std::uint64_t{at.y} + t;
        if (hi > 0xFFFFFFFFu) hi = 0xFFFFFFFFu;
    } else {
        // x lies on the ring: the window starts below at.x modulo 2^32 and may run over the top,
        // where with shift at most 21 the buckets go on without a break.
        lo = static_cast<std::uint32_t>(at.x - t);
        hi = lo + 2 * std::uint64_t{t};
    }
    const std::uint64_t first = lo >> shift;
    const std::uint64_t span = (hi >> shift) - first;
    if (span >= kBucketMask) return true;
    return ((std::uint64_t{tag & kBucketMask} - first) & kBucketMask) <= span;
}

EdgeIndexEntry TileEdgeIndex::entryFor(const Position& node, std::uint32_t e) const {
    const std::uint32_t key = crossDistance(band.center(), node);
    if (!tagged) return {key, e};
    return {key, e | (tagOf(node) << kTagShift)};
}

namespace {

}  // namespace


TileEdgeIndex::~TileEdgeIndex() { delete table; }

std::uint32_t TileEdgeIndex::byteSize() const {
    const std::uint64_t n = std::uint64_t{seeks.size()} + sorted.size() + 8;
    // An index never holds anywhere near 2^29 entries: the decoded tile would have to be larger.
    return static_cast<std::uint32_t>(8 * n) + (table != nullptr ? table->byteSize() : 0u);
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

void TileEdgeIndex::collect(std::uint32_t c, std::uint32_t t, EdgeIndexEntries& out, const Position* at) const {
    const std::uint32_t lower = windowLower(c, t);
    const std::uint64_t top = std::uint64_t{lower} + 2 * std::uint64_t{t};
    const std::uint32_t upper = top > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(top);
    const std::size_t first = out.size();
    // Largest key first: the window's entries follow the ones above its upper end.
    auto from = std::partition_point(sorted.begin(), sorted.end(), [&](const EdgeIndexEntry& e) { return e.key > upper; });
    const std::uint32_t elementMask = tagged ? (1u << kTagShift) - 1u : 0xFFFFFFFFu;
    for (auto it = from; it != sorted.end() && it->key >= lower; ++it) {
        if (tagged && at != nullptr && !tagAdmits(it->element >> kTagShift, *at, t)) continue;
        out.push_back({it->key, it->element & elementMask});
    }
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(begin, out.end(), [](const EdgeIndexEntry& a, const EdgeIndexEntry& b) { return a.element < b.element; });
    out.erase(std::unique(begin, out.end(),
                          [](const EdgeIndexEntry& a, const EdgeIndexEntry& b) { return a.element == b.element; }),
              out.end());
}

}  // namespace com::kest::quor::access
