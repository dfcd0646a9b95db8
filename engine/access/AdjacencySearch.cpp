#include "engine/access/AdjacencySearch.h"

#include "engine/access/EdgeTest.h"
#include "engine/access/TileNode.h"
#include "engine/base/Map.h"

namespace com::kest::quor::access {

bool AdjacencySearch::beginAt(const Database& database, const Position& position, const ElementId& element,
                              bool excludeReverse, const ExternFilter& filter) {
    SearchState& st = cursor.state();
    st.state = 1;
    st.position = position;
    st.element = element;
    st.maxDistance = 0;
    st.excludeReverse = excludeReverse ? 1 : 0;
    if (!cursor.filter().isCompiledFor(database, filter)) cursor.filter().compile(database, filter, kShapeMask, st);
    return restart(false);
}

bool AdjacencySearch::acceptElement() {
    EdgeCursor& c = cursor;
    if (c.newTile != 0) {
        c.decodeKindsUpTo(7);
        edgeRecords = c.decodedListCount(7) == 0 ? 0 : c.recordCount(7);
        candidates.clear();
        useIndex = c.position().map->header().orderEdge != 0 && edgeRecords > kIndexedRecords;
        if (useIndex) updateEdgeIndex();
    }
    if (useIndex) {
        if (candidates.empty()) {
            c.skipRestOfTile = 1;
            return false;
        }
        const EdgeIndexEntry next = candidates.back();
        candidates.pop_back();
        // The index may have grown since the candidates were taken: its entries are read now.
        const auto& index = *static_cast<const TileEdgeIndex*>(c.node()->attachment);
        const EdgeSeekEntry seek = index.seeks[next.element];
        if (!c.seekElement(next.element, seek.boxes, seek.nameLists)) {
            candidates.clear();
            c.skipRestOfTile = 1;
            return false;
        }
        c.newTile = 0;
    }
    box = BoundingBoxRegion();
    const std::uint32_t m = minimumSizeOf(c);
    if (!tileSizeAdmits(c, m)) return false;
    const Region& region = *c.filter().region;
    if (region.kind() != Region::kDummy && !region.intersects(elementBox())) return false;
    if (m != 0 && !elementSizeAdmits(c, elementBox(), m)) return false;
    const MapFilter* filter = c.currentMapFilter();
    return filter != nullptr && namesMatchRestriction(*filter);
}

bool AdjacencySearch::acceptEdge() { return checkMode == 0 || edgeTestPasses(*this); }

void AdjacencySearch::updateEdgeIndex() {
    TileNode* node = cursor.node();
    auto* index = static_cast<TileEdgeIndex*>(node->attachment);
    if (index == nullptr) {
        index = new TileEdgeIndex(cursor, cursor.elementCount());
        node->attachment = index;
        decodedTileBytes += index->byteSize();
    }
    const std::uint32_t t = cursor.tolerance();
    const std::uint32_t c = crossDistance(index->band.center(), cursor.state().position);
    const std::uint32_t lower = TileEdgeIndex::windowLower(c, t);
    if (!index->done && index->band.width() >= lower) extend(*index, lower);
    candidates.clear();
    // The edge test of state 1 takes only edges starting within t of the position on both axes.
    const bool nodeTest = stateTests != 0 && checkMode != 0 && cursor.state().state == 1;
    index->collect(c, t, candidates, nodeTest ? &cursor.state().position : nullptr);
}

void AdjacencySearch::extend(TileEdgeIndex& index, std::uint32_t lower) {
    // Element numbers stay below the decoded edge count, whatever the entries' last bits say.
    const std::uint32_t elements = cursor.elementCount();
    if (index.count >= elements) {
        index.done = true;
        return;
    }
    if (index.count > 0) {
        if (!cursor.seekElement(index.count - 1, index.resume.boxes, index.resume.nameLists)) {
            index.done = true;
            return;
        }
        cursor.newTile = 0;
        cursor.nextElement();
    }
    const std::uint32_t before = index.byteSize();
    while (cursor.current != 0 && cursor.elementNumber() == index.count && index.count < elements) {
        box = BoundingBoxRegion();
        const EdgeSeekEntry seek{cursor.boxesBefore(), cursor.nameListsBefore()};
        index.seeks.push_back(seek);
        box.extend(cursor.start);
        pending_.push_back(index.entryFor(cursor.start, index.count));
        for (cursor.firstNode(); cursor.currentNode != 0; cursor.nextNode()) {
            box.extend(cursor.destination);
            pending_.push_back(index.entryFor(cursor.destination, index.count));
        }
        cursor.readBoundingBox();
        if (cursor.boxAddress != 0) {
            box = BoundingBoxRegion();
            box.extend(cursor.boxMin);
            box.extend(cursor.boxMax);
        }
        index.resume = seek;
        index.band.coverBox(box);
        ++index.count;
        index.done = cursor.next == 0 || index.count >= elements;
        if (index.done || index.band.width() < lower) break;
        cursor.nextElement();
    }
    index.merge(pending_);
    decodedTileBytes += index.byteSize() - before;
}

ElementId AdjacencySearch::advanceId() {
    current.number = edgeNumber();
    current.mapWord = cursor.mapIndex;
    return current;
}

ElementId AdjacencySearch::reverseId() const {
    ElementId id = current;
    id.number = edgeNumber() ^ 1u;
    id.mapWord = cursor.mapIndex;
    return id;
}

}  // namespace com::kest::quor::access
