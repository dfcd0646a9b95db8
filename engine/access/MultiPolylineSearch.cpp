#include "engine/access/MultiPolylineSearch.h"

#include "engine/access/SearchSteps.h"
#include "engine/access/SegmentWalk.h"

namespace com::kest::quor::access {

bool MultiPolylineSearch::nextAccepted() {
    return nextAcceptedElement(*this, !cursor.valid() || cursor.current == 0, [this] {
        box = BoundingBoxRegion();
        marker = -1;
        markNamesStale(names);
    });
}

std::uint64_t MultiPolylineSearch::length() {
    std::uint64_t sum = 0;
    forEachSegment(pointIterator(0.0), [&](const Segment& s) { sum += approximateDistance(s.a, s.b); });
    return sum;
}

PackedDistance MultiPolylineSearch::nearestPointPacked(const Position& p, Position& out) {
    return nearestPackedOnSegments(pointIterator(0.0), p, out);
}

double MultiPolylineSearch::nearestPoint(const Position& p, Position& out) {
    std::int32_t index = 0;
    return nearestOnSegments(pointIterator(0.0), p, out, index);
}

std::uint8_t MultiPolylineSearch::sideOf(const Position& p) { return sideOfSegments(pointIterator(0.0), p); }

void MultiPolylineSearch::midPoint(Position& out) {
    const std::uint64_t total = length();
    out = midPointOfSegments(pointIterator(0.0), total, cursor.start);
}

const BoundingBoxRegion& MultiPolylineSearch::boundingBox() {
    if (box.isEmpty()) cursor.extendByElement(box);
    return box;
}

}  // namespace com::kest::quor::access
