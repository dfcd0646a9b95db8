// The special starts and the name walk of the edge search.
#include "engine/access/ExternFilter.h"
#include "engine/access/PolylineSearch.h"

namespace com::kest::quor::access {

bool PolylineSearch::beginAtElement(const Database& database, const ElementId& id, PolylineSearch& search) {
    if (search.valid != 0 && search.hasElement() && search.cursor.mapIndex == id.mapIndex() &&
        search.edgeNumber() == id.number) {
        return true;
    }
    SearchState& st = search.cursor.state();
    st.state = 2;
    st.position = Position::invalid;
    st.element = id;
    st.maxDistance = 0;
    st.onePerTypeCode = 0;
    st.excludeReverse = 0;
    search.cursor.filter().compile(database, ExternFilter::everything(), kShapeMask, st);
    return search.restart(false);
}

PolylineSearch::NameScope::NameScope(PolylineSearch& search)
    : search_(search),
      stateTests_(search.stateTests),
      checkMode_(search.checkMode),
      directionRestriction_(search.cursor.filter().directionRestriction) {
    search.stateTests = 0;
    search.checkMode = 0;
    search.cursor.filter().directionRestriction = 0;
}

PolylineSearch::NameScope::~NameScope() {
    search_.stateTests = stateTests_;
    search_.checkMode = checkMode_;
    search_.cursor.filter().directionRestriction = directionRestriction_;
}

void PolylineSearch::collectElementNames(NameRecordList& out) {
    if (!onElement()) return;
    // Where the walk stands, to come back to.
    const std::uint8_t savedWalk = walk;
    const std::uint32_t savedIndex = edgeIndex;
    const std::uint8_t savedDirection = direction;
    const Position savedStart = segmentStart;
    const Position savedEnd = segmentEnd;
    const std::uint32_t savedNode = cursor.currentNode;
    const std::uint32_t savedCount = names.count;
    const std::uint8_t savedStale = names.stale;
    const std::uint8_t savedStaleCount = names.staleCount;
    {
        NameScope scope(*this);
        appendNames<ElementCursor>(out, cursor, cursor.name, &ElementCursor::firstName, &ElementCursor::nextName);
        walk = kWalkNotStarted;
        while (stepEdge()) {
            if (checkMode == 0 || acceptEdge()) {
                appendNames<EdgeCursor>(out, cursor, cursor.nodeName, &EdgeCursor::firstNodeName,
                                        &EdgeCursor::nextNodeName);
            }
        }
    }
    // Back on the record the walk stood on: read again from the element's first.
    cursor.firstNode();
    while (cursor.currentNode != 0 && cursor.currentNode != savedNode) cursor.nextNode();
    walk = savedWalk;
    edgeIndex = savedIndex;
    direction = savedDirection;
    segmentStart = savedStart;
    segmentEnd = savedEnd;
    segmentBox = BoundingBoxRegion();
    names.count = savedCount;
    names.stale = savedStale;
    names.staleCount = savedStaleCount;
}

}  // namespace com::kest::quor::access
