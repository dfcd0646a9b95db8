#include "engine/routing/PartialEdgeTrace.h"

#include <cstddef>
#include <cstdint>

#include "base/Containers.h"
#include "engine/routing/ElementRef.h"

namespace com::kest::quor::routing {

namespace {

using access::Position;

struct WalkPoint {
    Position position;
    std::int32_t index = 0;
};

// The slot of the walk point carrying the nearest-point query's index: the point at or after the
// nearest point. The walk's size when no point carries it.
std::size_t slotOf(const com::kest::base::KVector<WalkPoint>& points, std::int32_t index) {
    std::size_t k = 0;
    while (k < points.size() && points[k].index != index) ++k;
    return k;
}

}  // namespace

void partialEdgeTrace(EdgeTrace& trace, access::PolylineSearchBase& edge, const Position& a, const Position& b) {
    ElementRef ref(edge);
    trace.reset();
    trace.elementId = ref.elementId();
    trace.typeCode = ref.typeCode();
    trace.lineTypeIndex = ref.lineTypeIndex();
    if (ref.isEmpty()) return;

    com::kest::base::KVector<WalkPoint> points;
    for (access::EdgePointIterator& it = edge.pointIterator(0.0); it.valid != 0; it.advance()) {
        points.push_back(WalkPoint{it.position, it.index});
    }
    if (points.size() < 2) return;
    const Position farEnd = points.back().position;

    Position pa;
    std::int32_t indexA = 0;
    edge.nearestPointIndexed(a == Position::invalid ? points.front().position : a, pa, indexA);
    if (pa == farEnd) return;
    const std::size_t slotA = slotOf(points, indexA);
    if (slotA == points.size()) return;
    // The first edge point strictly after PA.
    const std::size_t afterA = points[slotA].position == pa ? slotA + 1 : slotA;

    if (b == Position::invalid || b == farEnd) {
        trace.addPoint(pa);
        for (std::size_t k = afterA; k < points.size(); ++k) trace.addPoint(points[k].position);
        return;
    }

    Position pb;
    std::int32_t indexB = 0;
    edge.nearestPointIndexed(b, pb, indexB);
    if (pa == pb) {
        trace.addPoint(pa);
        trace.addPoint(pa);
        return;
    }
    const std::size_t slotB = slotOf(points, indexB);
    if (slotB == points.size()) return;
    if (slotA == slotB) {
        // One segment: PB must lie nearer than PA to the segment's end.
        const Position& end = points[slotA].position;
        const bool ahead = end != pa && (end == pb || access::squaredDistance(pb, end) < access::squaredDistance(pa, end));
        if (ahead) {
            trace.addPoint(pa);
            trace.addPoint(pb);
        }
        return;
    }
    // A PB on an earlier segment lies behind PA: travel along the directed edge never reaches it.
    if (slotB < slotA) return;
    trace.addPoint(pa);
    for (std::size_t k = afterA; k < slotB; ++k) trace.addPoint(points[k].position);
    trace.addPoint(pb);
}

}  // namespace com::kest::quor::routing
