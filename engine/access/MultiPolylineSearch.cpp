#include "engine/access/MultiPolylineSearch.h"

#include "engine/access/SearchSteps.h"

namespace com::kest::quor::access {

bool MultiPolylineSearch::nextAccepted() {
    return nextAcceptedElement(*this, !cursor.valid() || cursor.current == 0, [this] {
        box = BoundingBoxRegion();
        marker = -1;
        markNamesStale(names);
    });
}

const BoundingBoxRegion& MultiPolylineSearch::boundingBox() {
    if (!box.isEmpty()) return box;
    if (cursor.bbNumber == -1) {
        box.extend(cursor.start);
        for (cursor.firstNode(); cursor.currentNode != 0; cursor.nextNode()) box.extend(cursor.destination);
    } else {
        cursor.readBoundingBox();
        box.extend(cursor.boxMin);
        box.extend(cursor.boxMax);
    }
    return box;
}

}  // namespace com::kest::quor::access
