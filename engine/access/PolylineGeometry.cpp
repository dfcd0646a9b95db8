// The geometry queries of the edge searches over the current edge's points.
#include <cmath>

#include "engine/access/PolylineSearch.h"
#include "engine/access/SegmentWalk.h"

namespace com::kest::quor::access {

const BoundingBoxRegion& PolylineSearchBase::boundingBox() {
    if (segmentBox.init()) return segmentBox;
    EdgePointIterator& it = pointIteratorInMode(0);
    if (it.valid == 0) return segmentBox;
    for (segmentBox.extend(it.position), it.advance(); it.valid != 0; it.advance()) segmentBox.extend(it.position);
    return segmentBox;
}

double PolylineSearchBase::length() {
    double sum = 0.0;
    forEachSegment(pointIteratorInMode(0), [&](const Segment& s) { sum += std::sqrt(squaredDistance(s.a, s.b)); });
    return sum;
}

std::uint32_t PolylineSearchBase::approximateLength() {
    std::uint32_t sum = 0;
    forEachSegment(pointIteratorInMode(0), [&](const Segment& s) { sum += approximateDistance(s.a, s.b); });
    return sum;
}

void PolylineSearchBase::midPoint(Position& out) {
    const std::uint32_t total = approximateLength();
    out = midPointOfSegments(pointIterator(0.0), total, direction != 0 ? segmentEnd : segmentStart);
}

void PolylineSearchBase::pointAtPercent(Position& out, double percent) {
    const double target = length() * percent * 0.01;
    double run = 0.0;
    bool found = false;
    Position result = direction != 0 ? segmentStart : segmentEnd;
    forEachSegment(pointIterator(0.0), [&](const Segment& s) {
        if (found) return;
        const double step = std::sqrt(squaredDistance(s.a, s.b));
        if (run + step > target) {
            result = pointAlongSegment(s.a, s.b, target - run);
            found = true;
        }
        run += step;
    });
    out = result;
}

double PolylineSearchBase::nearestPoint(const Position& p, Position& out) {
    std::int32_t index = 0;
    return nearestOnSegments(pointIterator(0.0), p, out, index);
}

double PolylineSearchBase::nearestPointIndexed(const Position& p, Position& out, std::int32_t& index) {
    return nearestOnSegments(pointIterator(0.0), p, out, index);
}

PackedDistance PolylineSearchBase::nearestPointWithin(const Position& p, Position& out, PackedDistance limit) {
    // The limit only spares the walk of an edge whose element lies too far.
    if (limit != 0xFFFFFFFFu && box.init() && limit < box.packedDistanceTo(p)) return 0xFFFFFFFFu;
    return nearestPackedOnSegments(pointIterator(0.0), p, out);
}

std::uint8_t PolylineSearchBase::sideOf(const Position& p) { return sideOfSegments(pointIterator(0.0), p); }

double PolylineSearchBase::offsetAlong(const Position& p) {
    std::uint32_t run = 0;
    std::uint32_t result = 0;
    PackedDistance best = 0xFFFFFFFFu;
    forEachSegment(pointIterator(0.0), [&](const Segment& s) {
        Position n;
        const PackedDistance d = nearestPointOnSegment(p, s.a, s.b, n);
        if (d < best) {
            best = d;
            result = run + approximateDistance(s.a, n);
        }
        run += approximateDistance(s.a, s.b);
    });
    return engineToMeters(result);
}

}  // namespace com::kest::quor::access
