#include "engine/guidance/JunctionEdges.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

#include "engine/routing/ElementRef.h"

namespace com::kest::quor::guidance {

std::span<const JunctionEdge> JunctionEdges::at(access::Database& database, const access::Position& position,
                                                const access::ElementId& arriving,
                                                const access::ExternFilter& filter) {
    const Key key{position.x, position.y,
                  (std::uint32_t{arriving.mapIndex()} << 1) | (arriving.number != 0 ? 1u : 0u)};
    if (const auto found = nodes_.find(key); found != nodes_.end()) {
        tolerance_ = found->second.tolerance;
        return {edges_.data() + found->second.firstEdge, found->second.edgeCount};
    }
    freshEdges_.clear();
    freshPoints_.clear();
    Node node;
    if (search_.beginAt(database, position, arriving, false, filter)) {
        while (search_.valid != 0) {
            JunctionEdge edge;
            edge.reverse = search_.reverseId();
            routing::ElementRef ref(search_);
            edge.id = ref.elementId();
            edge.typeCode = ref.typeCode();
            edge.leavesAgainst = search_.cursor.oneWay != 0 && search_.direction != 0;
            edge.last = ref.lastPosition();
            edge.length = ref.length();
            edge.firstPoint = static_cast<std::uint32_t>(freshPoints_.size());
            if (!ref.isEmpty()) {
                for (access::PointIterator& it = ref.pointIterator(); it.valid != 0; it.advance()) {
                    freshPoints_.push_back(it.position);
                }
            }
            edge.pointCount = static_cast<std::uint32_t>(freshPoints_.size()) - edge.firstPoint;
            ref.name(edge.name);
            edge.hasKind = ref.attribute("Bauart", edge.kind);
            freshEdges_.push_back(std::move(edge));
            search_.nextOrStop();
        }
    }
    node.edgeCount = static_cast<std::uint32_t>(freshEdges_.size());
    node.tolerance = search_.cursor.tolerance();
    tolerance_ = node.tolerance;
    // A search that yields nothing may have left the tolerance as it found it: such a node is
    // searched again each time.
    if (node.edgeCount != 0 && keep(key, node)) return {edges_.data() + node.firstEdge, node.edgeCount};
    return {freshEdges_.data(), freshEdges_.size()};
}

namespace {

// Bytes a text holds outside its string object.
std::size_t outside(const com::kest::base::KString& text) {
    static const std::size_t inPlace = com::kest::base::KString().capacity();
    return text.capacity() > inPlace ? text.capacity() + 1 : 0;
}

// A table entry with its link and kept hash, rounded up as the allocator hands it out.
template <class Value>
constexpr std::size_t kTableEntryBytes = (sizeof(Value) + 2 * sizeof(void*) + 15) / 16 * 16;

}  // namespace

std::size_t JunctionEdges::heldBytes(std::size_t edgeCapacity, std::size_t pointCapacity, std::size_t nodeCount,
                                     std::size_t bucketCount, std::size_t textBytes) const {
    using Entry = std::pair<const Key, Node>;
    return edgeCapacity * sizeof(JunctionEdge) + pointCapacity * sizeof(access::Position) +
           nodeCount * kTableEntryBytes<Entry> + bucketCount * sizeof(void*) + textBytes +
           measured_.capacity() * sizeof(Measured);
}

std::size_t JunctionEdges::fixedBytes() { return kMeasureSlots * sizeof(Measured); }

std::size_t JunctionEdges::heldBytes() const {
    // An empty table's one bucket lives inside it.
    const std::size_t buckets = nodes_.bucket_count() > 1 ? nodes_.bucket_count() : 0;
    return heldBytes(edges_.capacity(), points_.capacity(), nodes_.size(), buckets, textBytes_);
}

bool JunctionEdges::keep(const Key& key, Node& node) {
    std::size_t text = 0;
    for (const JunctionEdge& e : freshEdges_) text += outside(e.name) + outside(e.kind);
    const std::size_t edgesNeeded = edges_.size() + freshEdges_.size();
    const std::size_t pointsNeeded = points_.size() + freshPoints_.size();
    // The table doubles its buckets past one entry per bucket, to the next prime: at most three
    // per entry and a few to start with.
    const std::size_t buckets = std::max(nodes_.bucket_count(), 3 * (nodes_.size() + 1) + 64);
    auto fits = [&](std::size_t edgeCapacity, std::size_t pointCapacity) {
        // The measures table is counted before it is made: it is made on the first kept measure.
        const std::size_t table = measured_.empty() ? fixedBytes() : 0;
        return heldBytes(edgeCapacity, pointCapacity, nodes_.size() + 1, buckets, textBytes_ + text) + table <=
               budget_;
    };
    // Grown as a vector grows, then by an eighth, then to what is needed, as the budget allows.
    std::size_t edgeCapacity = edges_.capacity();
    std::size_t pointCapacity = points_.capacity();
    for (const std::size_t eighths : {16u, 9u, 8u}) {
        const std::size_t e =
            edgesNeeded <= edges_.capacity() ? edges_.capacity() : std::max(edgesNeeded, edges_.capacity() * eighths / 8);
        const std::size_t p = pointsNeeded <= points_.capacity()
                                  ? points_.capacity()
                                  : std::max(pointsNeeded, points_.capacity() * eighths / 8);
        if (fits(e, p)) {
            edgeCapacity = e;
            pointCapacity = p;
            break;
        }
        if (eighths == 8) {
            full_ = true;
            return false;
        }
    }
    try {
        edges_.reserve(edgeCapacity);
        points_.reserve(pointCapacity);
        node.firstEdge = static_cast<std::uint32_t>(edges_.size());
        nodes_.emplace(key, node);
    } catch (const std::bad_alloc&) {
        full_ = true;
        return false;
    }
    // Within the capacity reserved: nothing below allocates.
    const auto shift = static_cast<std::uint32_t>(points_.size());
    for (JunctionEdge& e : freshEdges_) {
        e.firstPoint += shift;
        edges_.push_back(std::move(e));
    }
    points_.insert(points_.end(), freshPoints_.begin(), freshPoints_.end());
    textBytes_ += text;
    freshEdges_.clear();
    freshPoints_.clear();
    return true;
}

void JunctionEdges::emptyIfFull() {
    if (!full_) return;
    full_ = false;
    // Capacities stay: the store fills again without allocating.
    nodes_.clear();
    edges_.clear();
    points_.clear();
    textBytes_ = 0;
    for (Measured& slot : measured_) slot.edge = kNotKept;
}

std::uint32_t JunctionEdges::indexOf(const JunctionEdge& edge) const {
    const std::less<const JunctionEdge*> before;
    const JunctionEdge* p = &edge;
    if (before(p, edges_.data()) || !before(p, edges_.data() + edges_.size())) return kNotKept;
    return static_cast<std::uint32_t>(p - edges_.data());
}

const ElementMeasure& JunctionEdges::measure(const JunctionEdge& edge, const access::Position& approach,
                                             const access::Position& other) {
    const std::uint32_t index = indexOf(edge);
    if (measured_.empty() && index != kNotKept) {
        try {
            measured_.resize(kMeasureSlots);
        } catch (const std::bad_alloc&) {
            measured_.clear();
        }
    }
    if (index == kNotKept || measured_.empty()) {
        measurePositions(points(edge), approach, other, freshMeasure_);
        return freshMeasure_;
    }
    std::uint64_t h = index * 0x9E3779B97F4A7C15ull;
    h ^= (std::uint64_t{approach.x} << 32 | approach.y) * 0xC2B2AE3D27D4EB4Full;
    h ^= (std::uint64_t{other.x} << 32 | other.y) * 0x165667B19E3779F9ull;
    Measured& slot = measured_[static_cast<std::size_t>((h >> 32) % kMeasureSlots)];
    if (slot.edge != index || !(slot.approach == approach) || !(slot.other == other)) {
        measurePositions(points(edge), approach, other, slot.measure);
        slot.edge = index;
        slot.approach = approach;
        slot.other = other;
    }
    return slot.measure;
}

}  // namespace com::kest::quor::guidance
