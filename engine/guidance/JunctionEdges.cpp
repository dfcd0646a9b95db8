#include "engine/guidance/JunctionEdges.h"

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
    Node node;
    node.firstEdge = static_cast<std::uint32_t>(edges_.size());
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
            edge.firstPoint = static_cast<std::uint32_t>(points_.size());
            if (!ref.isEmpty()) {
                for (access::PointIterator& it = ref.pointIterator(); it.valid != 0; it.advance()) {
                    points_.push_back(it.position);
                }
            }
            edge.pointCount = static_cast<std::uint32_t>(points_.size()) - edge.firstPoint;
            ref.name(edge.name);
            edge.hasKind = ref.attribute("Bauart", edge.kind);
            edges_.push_back(std::move(edge));
            search_.nextOrStop();
        }
    }
    node.edgeCount = static_cast<std::uint32_t>(edges_.size()) - node.firstEdge;
    node.tolerance = search_.cursor.tolerance();
    tolerance_ = node.tolerance;
    // A search that yields nothing may have left the tolerance as it found it: such a node is
    // searched again each time.
    if (node.edgeCount != 0) nodes_.emplace(key, node);
    return {edges_.data() + node.firstEdge, node.edgeCount};
}

const ElementMeasure& JunctionEdges::measure(const JunctionEdge& edge, const access::Position& approach,
                                             const access::Position& other) {
    if (measured_.empty()) measured_.resize(kMeasureSlots);
    const std::uint32_t index = indexOf(edge);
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
