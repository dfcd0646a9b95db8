#include "engine/access/PointSearch.h"

#include "engine/access/SearchSteps.h"
#include "engine/base/Map.h"

namespace com::kest::quor::access {

std::int32_t PointSearch::indexOfNameType(const char* nameType) {
    if (nameType == nullptr) return -1;
    const NameRecordList& list = currentNames();
    for (std::uint32_t i = 0; i < list.count; ++i) {
        if (list[i].typeName() == nameType) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Off a point the cursor is reset: its name entries are not this search's.
const char* PointSearch::nameType(std::int32_t i) { return isAtEnd() ? nullptr : currentNames().typeAt(i); }

bool PointSearch::nameText(std::int32_t i, com::kest::base::KString& out) {
    return !isAtEnd() && currentNames().textAt(i, out);
}

bool PointSearch::accept() {
    PointCursor& c = cursor;
    if (c.newTile != 0) c.resetCrossBand();
    const SearchState& st = c.state();
    if (st.state == 2 || st.state == 3) {
        if (!positionAtAddress(c)) return false;
    } else {
        const Region& region = *c.filter().region;
        if (!region.contains(c.start)) {
            if (c.position().map->header().orderPoi != 0 &&
                (region.kind() != Region::kDummy || st.state == 1 || st.state == 4)) {
                c.admitByCrossBand(c.start);
            }
            return false;
        }
    }
    if (st.state == 1 && !(c.start == st.position)) return false;
    if (st.state == 4 && packedDistanceAdd(packedDistanceX(c.start, st.position), packedDistanceY(c.start, st.position)) >
                             st.maxDistance) {
        return false;
    }
    const MapFilter* filter = c.currentMapFilter();
    if (filter == nullptr) return false;
    // A minimum size of any kind, or a type not accepted, keeps the point out.
    if (filter->anyAccepted && minimumSizeOf(c) != 0) return false;
    return namesMatchRestriction(*filter);
}

bool PointSearch::nextAccepted() {
    return nextAcceptedElement(*this, cursor.next == 1, [this] { markNamesStale(names); });
}

}  // namespace com::kest::quor::access
