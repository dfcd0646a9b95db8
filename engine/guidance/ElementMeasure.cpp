#include "engine/guidance/ElementMeasure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/base/StringToDouble.h"

namespace com::kest::quor::guidance {

namespace {

using access::Position;

constexpr double kReach = 10.0;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

double distance(const Position& a, const Position& b) { return std::sqrt(access::squaredDistance(a, b)); }

Position southOf(const Position& p) { return {p.x, p.y >= 100 ? p.y - 100 : 0u}; }

double heading(const Position& from, const Position& to) { return degrees(access::turnAngle(southOf(from), from, to)); }

// An approach point on the point itself (after a connection of no length) gives no direction of
// arrival: taken as none rather than as a turn from due east.
double turnFrom(const Position& approach, const Position& at, const Position& to) {
    return approach == Position::invalid || approach == at ? 180.0 : degrees(access::turnAngle(approach, at, to));
}

}  // namespace

bool measurePositions(std::span<const Position> points, const Position& approach, const Position& other,
                      ElementMeasure& out) {
    out = ElementMeasure{};
    if (points.empty()) return false;
    out.pointCount = 1;
    if (points.size() < 2) return false;
    const Position p0 = points[0];
    const Position p1 = points[1];
    const std::size_t n = points.size();
    out.pointCount = 2;
    out.length = distance(p0, p1);
    bool startSet = false;
    if (n == 2 || out.length > kReach) {
        out.startHeading = heading(p0, p1);
        out.entryTurn = turnFrom(approach, p0, p1);
        startSet = true;
    }
    bool endSet = false;
    if (n == 2) {
        out.endHeading = out.lastHeading = out.startHeading;
        out.approachPoint = out.secondLastPoint = p0;
        endSet = true;
    }
    out.otherTurn = turnFrom(other, p0, p1);
    out.minTurn = 400.0;
    for (std::size_t k = 2; k < n; ++k) {
        const Position& a = points[k - 2];
        const Position& b = points[k - 1];
        const Position& c = points[k];
        const bool isLast = k + 1 == n;
        ++out.pointCount;
        const double s = distance(b, c);
        const double t = degrees(access::turnAngle(a, b, c));
        out.minTurn = std::min(out.minTurn, t);
        out.maxTurn = std::max(out.maxTurn, t);
        if (!startSet && (out.length + s > kReach || isLast)) {
            const Position q = access::pointAlongSegment(b, c, kReach - out.length);
            out.startHeading = heading(p0, q);
            out.entryTurn = turnFrom(approach, p0, q);
            startSet = true;
        }
        if (isLast) {
            if (s > kReach) {
                out.endHeading = heading(b, c);
                out.approachPoint = b;
                endSet = true;
            }
            out.lastHeading = heading(b, c);
            out.secondLastPoint = b;
        }
        out.length += s;
    }
    if (out.minTurn > 360.0) out.minTurn = -1.0;
    if (!endSet) {
        // The last segment is at most 10 m long: the approach point lies 10 m before the end.
        double d = 0.0;
        for (std::size_t k = 1; k < n; ++k) {
            const double s = distance(points[k - 1], points[k]);
            if (k + 1 == n || out.length - d - s < kReach) {
                out.approachPoint = access::pointAlongSegment(points[k - 1], points[k], out.length - d - kReach);
                out.endHeading = heading(out.approachPoint, points[n - 1]);
                break;
            }
            d += s;
        }
    }
    return true;
}

bool measurePoints(access::PointIterator& points, const Position& approach, const Position& other,
                   ElementMeasure& out) {
    thread_local com::kest::base::KVector<Position> collected;
    collected.clear();
    for (; points.valid != 0; points.advance()) collected.push_back(points.position);
    return measurePositions(collected, approach, other, out);
}

bool measureElement(routing::ElementRef& element, const Position& approach, const Position& other,
                    ElementMeasure& out) {
    if (element.isEmpty()) {
        out = ElementMeasure{};
        return false;
    }
    return measurePoints(element.pointIterator(), approach, other, out);
}

bool measureSearchEdge(access::AdjacencySearch& search, const Position& approach, const Position& other,
                       ElementMeasure& out) {
    routing::ElementRef edge(search);
    return measureElement(edge, approach, other, out);
}

double speedLimitValue(std::string_view text) {
    com::kest::base::KString compact;
    for (const char c : text) {
        if (c != ' ' && c != '/') compact.push_back(c);
    }
    const std::size_t unitAt = compact.find_first_not_of("-.eE0123456789");
    if (unitAt == 0) return -2.0;
    const com::kest::base::KString number = compact.substr(0, unitAt);
    double value = 0.0;
    if (!base::toDouble(number.c_str(), value) || !(value > 0.0)) return -2.0;
    if (unitAt == com::kest::base::KString::npos) return value / 3.6;
    const std::string_view unit = std::string_view(compact).substr(unitAt);
    if (unit == "kmh" || unit == "kph") return value / 3.6;
    if (unit == "mph") return value * 0.44704;
    return -2.0;
}

double speedLimitOf(const routing::ElementRef& element) {
    com::kest::base::KString text;
    if (!element.attribute("Geschwindigkeitsbeschraenkung", text)) return -1.0;
    return speedLimitValue(text);
}

}  // namespace com::kest::quor::guidance
