#include "engine/access/PolylineSearch.h"

namespace com::kest::quor::access {

std::uint32_t AdjacencySearch::directedNumber() const {
    // 32-bit wrapping: 0xFFFFFFFF rounds up to 0.
    return ((cursor.currentNode + 1u) & ~1u) + (direction != 0 ? 1u : 0u);
}

ElementId AdjacencySearch::advanceId() {
    current.number = directedNumber();
    current.mapWord = cursor.mapIndex;
    return current;
}

ElementId AdjacencySearch::reverseId() const {
    ElementId id = current;
    id.number = directedNumber() ^ 1u;
    id.mapWord = cursor.mapIndex;
    return id;
}

}  // namespace com::kest::quor::access
