#include "support/RouteChecker.h"

#include <cmath>
#include <sstream>

namespace velmo::testsupport {
namespace {

using com::kest::quor::access::PathElement;
using com::kest::quor::access::Position;

struct Located {
    const RoadSegmentModel* segment = nullptr;
    const RoadElementModel* element = nullptr;
    bool forward = true;
};

Located locate(const RoadMaps& maps, std::uint16_t mapIndex, std::uint32_t number) {
    for (const RoadMapModel& m : maps.maps) {
        if (m.index != mapIndex) continue;
        for (const RoadSegmentModel& s : m.segments) {
            if (s.forward == number || s.backward == number) return {&s, &m.elements.at(s.element), s.forward == number};
        }
    }
    return {};
}

std::string text(const TilePoint& p) {
    std::ostringstream out;
    out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

}  // namespace

RouteCheck checkRoute(const com::kest::quor::access::Path& path, const RoadMaps& maps, TilePoint start,
                      TilePoint destination, double unitsXPerMetre, double toleranceMetres) {
    RouteCheck r;
    const auto metres = [&](const TilePoint& a, const TilePoint& b) {
        const double dx = (static_cast<double>(a.x) - static_cast<double>(b.x)) / unitsXPerMetre;
        const double dy = (static_cast<double>(a.y) - static_cast<double>(b.y)) / kRoadUnitsYPerMetre;
        return std::hypot(dx, dy);
    };
    const auto fail = [&](std::size_t i, const std::string& why) {
        if (!r.valid) return;
        r.valid = false;
        r.problem = "element " + std::to_string(i) + ": " + why;
    };
    const auto tile = [](const Position& p) { return TilePoint{p.x, p.y}; };
    TilePoint previousEnd = start;
    std::size_t i = 0;
    for (const PathElement* e = path.elements(); e != path.elementsEnd(); ++e, ++i) {
        TilePoint from;
        TilePoint to;
        if (e->element.number == 0) {
            if (e->from == Position::invalid || e->to == Position::invalid) {
                fail(i, "a straight connection lacks an end");
                continue;
            }
            from = tile(e->from);
            to = tile(e->to);
            r.linkMetres += metres(from, to);
        } else {
            const Located at = locate(maps, e->element.mapIndex(), e->element.number);
            if (at.segment == nullptr) {
                fail(i, "no element " + std::to_string(e->element.number) + " in map " +
                            std::to_string(e->element.mapIndex()));
                continue;
            }
            if (at.element->oneWay && !at.forward) fail(i, "a one-way element driven against its direction");
            const TilePoint entry = at.forward ? at.segment->start : at.segment->end;
            const TilePoint farEnd = at.forward ? at.segment->end : at.segment->start;
            from = e->from == Position::invalid ? entry : tile(e->from);
            to = e->to == Position::invalid ? farEnd : tile(e->to);
            // A part's share of the stored length by the straight distance along a straight segment.
            const double whole = metres(at.segment->start, at.segment->end);
            const bool part = !(e->from == Position::invalid && e->to == Position::invalid);
            if (part && !at.segment->shape.empty()) fail(i, "a part of a bent segment cannot be measured here");
            r.roadMetres += part && whole > 0.0 ? at.segment->length * metres(from, to) / whole : at.segment->length;
        }
        if (metres(previousEnd, from) > toleranceMetres) {
            fail(i, "begins at " + text(from) + ", not where the route stands, " + text(previousEnd));
        }
        previousEnd = to;
        ++r.elements;
    }
    if (r.elements == 0) fail(0, "an empty path");
    if (metres(previousEnd, destination) > toleranceMetres) {
        fail(i, "the route ends at " + text(previousEnd) + ", not at the destination " + text(destination));
    }
    return r;
}

}  // namespace velmo::testsupport
