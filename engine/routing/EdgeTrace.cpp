#include "engine/routing/EdgeTrace.h"

#include <cmath>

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

}  // namespace com::kest::quor::routing
