#include "engine/routing/EdgeTrace.h"

#include <cmath>

#include "engine/access/Database.h"
#include "engine/routing/ElementRef.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::routing {

EdgeTrace::EdgeTrace() : typeCode(emptyTypeCodeName()) { reset(); }

void EdgeTrace::reset() {
    names.clear();
    points.clear();
    typeCode = emptyTypeCodeName();
    lineTypeIndex = 0;
    elementId.number = 0;
    elementId.mapWord &= 0xFFFF0000u;
    bounds = access::BoundingBoxRegion();
    length = 0.0;
}

void EdgeTrace::addPoint(const access::Position& p) {
    if (!points.empty()) length += std::sqrt(access::squaredDistance(points.back(), p));
    points.push_back(p);
    bounds.extend(p);
}

access::PositionListPointIterator& EdgeTrace::pointIterator() {
    iterator.begin(0.0, access::BoundingBoxRegion());
    return iterator;
}

void EdgeTrace::fromElement(EdgeTrace& trace, access::Database& database, const access::ElementId& id) {
    trace.reset();
    access::PolylineSearch& search = database.polylineSearch;
    if (!access::PolylineSearch::beginAtElement(database, id, search) || search.valid == 0 || !search.hasElement()) {
        return;
    }
    ElementRef ref(search);
    for (access::PointIterator& it = ref.pointIterator(); it.valid != 0; it.advance()) trace.addPoint(it.position);
    trace.typeCode = ref.typeCode();
    trace.elementId = ref.elementId();
    trace.lineTypeIndex = ref.lineTypeIndex();
    trace.names.assign(search.currentNames());
    trace.names.stale = 0;
    trace.names.staleCount = 0;
}

}  // namespace com::kest::quor::routing
