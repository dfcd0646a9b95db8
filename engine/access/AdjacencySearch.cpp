#include "engine/access/AdjacencySearch.h"

#include "engine/access/EdgeTest.h"
#include "engine/access/TileCache.h"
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
    // A tile a table serves needs none of its records read.
    cursor.deferFirst = DecodedEdgeTable::budgetShare > 0.0 ? 1 : 0;
    return restart(false);
}

bool AdjacencySearch::acceptElement() {
    EdgeCursor& c = cursor;
    if (c.newTile != 0) {
        c.decodeKindsUpTo(7);
        edgeRecords = c.decodedListCount(7) == 0 ? 0 : c.recordCount(7);
        candidates.clear();
        useIndex = c.position().map->header().orderEdge != 0 && edgeRecords > kIndexedRecords;
        table_ = servingTable();
        if (table_ == nullptr) c.readPending();
        if (table_ != nullptr) {
            const DecodedEdgeTable::Slot* slot = table_->at(c.state().position);
            visitAt_ = slot != nullptr ? slot->first : 0;
            visitEnd_ = slot != nullptr ? slot->first + slot->count : 0;
        } else if (useIndex) {
            updateEdgeIndex();
        }
    }
    if (table_ != nullptr) {
        if (visitAt_ == visitEnd_) {
            c.skipRestOfTile = 1;
            return false;
        }
        takeTableElement();
    } else if (useIndex) {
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
    bool accepted = tileSizeAdmits(c, m);
    const Region& region = *c.filter().region;
    if (accepted && region.kind() != Region::kDummy && !region.intersects(elementBox())) accepted = false;
    if (accepted && m != 0 && !elementSizeAdmits(c, elementBox(), m)) accepted = false;
    if (accepted) {
        const MapFilter* filter = c.currentMapFilter();
        accepted = filter != nullptr && namesMatchRestriction(*filter);
    }
    // A refused element's visits are passed over.
    if (!accepted && table_ != nullptr) visitAt_ = elementVisitEnd_;
    return accepted;
}

void AdjacencySearch::takeTableElement() {
    const std::uint32_t element = table_->record(table_->visit(visitAt_).record).element;
    cursor.restoreElement(table_->element(element).state);
    cursor.newTile = 0;
    elementVisitEnd_ = visitAt_ + 1;
    while (elementVisitEnd_ < visitEnd_ && table_->record(table_->visit(elementVisitEnd_).record).element == element) {
        ++elementVisitEnd_;
    }
}

bool AdjacencySearch::stepEdge() {
    if (table_ == nullptr) return PolylineSearchBase::stepEdge();
    const std::uint8_t ended = allElements != 0 ? kWalkNotStarted : kWalkEnded;
    // The walk makes the reversed visit only when the direction restriction asks for both.
    const bool both = cursor.filter().directionRestriction != 0;
    while (visitAt_ < elementVisitEnd_ && !both && table_->visit(visitAt_).reversed != 0) ++visitAt_;
    if (visitAt_ == elementVisitEnd_) {
        edgeIndex = 0;
        walk = ended;
        return false;
    }
    const DecodedEdgeTable::Visit v = table_->visit(visitAt_++);
    // The reversed visit right after the forward one reads nothing again.
    if (walk == kOnEdge && v.reversed != 0 && v.record == tableRecord_ && direction == 0) {
        direction = 1;
        return true;
    }
    cursor.restoreNode(table_->record(v.record).state);
    resetNames();
    segmentStart = table_->recordStart(v.record);
    segmentEnd = cursor.destination;
    edgeIndex = table_->edgeIndexOf(v.record);
    walk = kOnEdge;
    tableRecord_ = v.record;
    if (v.reversed != 0) direction = 1;
    return true;
}

TileEdgeIndex& AdjacencySearch::tileIndex() {
    TileNode* node = cursor.node();
    auto* index = static_cast<TileEdgeIndex*>(node->attachment);
    if (index == nullptr) {
        index = new TileEdgeIndex(cursor, cursor.elementCount());
        node->attachment = index;
        decodedTileBytes += index->byteSize();
    }
    return *index;
}

const DecodedEdgeTable* AdjacencySearch::servingTable() {
    const SearchState& st = cursor.state();
    if (DecodedEdgeTable::budgetShare <= 0.0 || st.state != 1 || cursor.tolerance() != 0 || stateTests == 0 ||
        checkMode == 0 || allElements == 0) {
        return nullptr;
    }
    TileEdgeIndex& index = tileIndex();
    if (index.table != nullptr) {
        index.table->touch();
        return index.table;
    }
    if (index.tableRefused) return nullptr;
    const std::uint32_t budget = TileCache::instance().budget();
    const auto limit = static_cast<std::uint32_t>(static_cast<double>(budget) * DecodedEdgeTable::budgetShare);
    DecodedEdgeTable* table = DecodedEdgeTable::build(cursor, useIndex, limit);
    if (table == nullptr) {
        index.tableRefused = true;
        return nullptr;
    }
    if (!DecodedEdgeTable::makeRoom(table->byteSize(), budget)) {
        // No room now: the walk serves, and a later search may find room.
        delete table;
        return nullptr;
    }
    table->attach(*cursor.node(), index);
    return table;
}

bool AdjacencySearch::acceptEdge() { return checkMode == 0 || edgeTestPasses(*this); }

void AdjacencySearch::updateEdgeIndex() {
    TileEdgeIndex* index = &tileIndex();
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
