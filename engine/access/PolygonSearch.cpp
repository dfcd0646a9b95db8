#include "engine/access/PolygonSearch.h"

#include "engine/access/SearchSteps.h"

namespace com::kest::quor::access {

bool PolygonSearch::nextAccepted() {
    return nextAcceptedElement(*this, cursor.next == 1, [this] {
        box = BoundingBoxRegion();
        unionScratch.clear();
        markNamesStale(names);
    });
}

AreaPointIterator& PolygonSearch::pointIteratorIn(const BoundingBoxRegion& rectangle, double meters) {
    if (cursor.valid() && cursor.current != 0) {
        iterator.begin(rectangle, meters);
    } else {
        iterator.ringStart = Position::invalid;
        iterator.current = Position::invalid;
    }
    return iterator;
}

}  // namespace com::kest::quor::access
