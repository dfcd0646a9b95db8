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

bool PolygonSearch::accept() {
    AreaCursor& c = cursor;
    const SearchState& st = c.state();
    if (c.newTile != 0) c.resetCrossBand();
    if ((st.state == 2 || st.state == 3) && !positionAtAddress(c)) return false;
    const std::uint32_t m = minimumSizeOf(c);
    if (!tileSizeAdmits(c, m)) return false;
    const MapFilter* filter = c.currentMapFilter();
    if (filter == nullptr || !namesMatchRestriction(*filter)) return false;
    const Region& region = *c.filter().region;
    if (region.kind() == Region::kDummy) {
        if (crossOrdered(c) && (st.state == 1 || st.state == 4) && !c.admitByCrossBand(boundingBox())) return false;
    } else if (!region.contains(c.start)) {
        if (crossOrdered(c) && !c.admitByCrossBand(boundingBox())) return false;
        if (!region.intersects(boundingBox())) return false;
    }
    if (st.state == 4 && boundingBox().packedDistanceTo(st.position) > st.maxDistance) return false;
    if (m != 0 && !elementSizeAdmits(c, boundingBox(), m)) return false;
    // A position in the box may still lie outside the area.
    return st.state != 1 || contains(st.position);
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
