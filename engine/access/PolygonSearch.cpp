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

}  // namespace com::kest::quor::access
