#pragma once
// An origin or a target of a search side, and the side's lists of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/access/ElementId.h"
#include "engine/access/Position.h"

namespace com::kest::quor::routing {

// maxEdges of an indoor point.
inline constexpr std::int32_t kIndoorMaxEdges = 4711;
// The radius an indoor point is searched with.
inline constexpr double kIndoorRadius = 2000.0;

struct RoutePoint {
    access::Position position = access::Position::invalid;
    double level = 0.0;
    double radius = 0.0;  // metres
    std::int32_t maxEdges = 0;
    access::ElementId element{};  // left unbound by the side
    bool indoor = false;
};

// A vector with its own count: emptying keeps the storage, adding writes the next slot.
class RoutePointList {
public:
    void clear() { count_ = 0; }
    void add(const RoutePoint& point) {
        if (count_ == points_.size()) {
            points_.push_back(point);
        } else {
            points_[count_] = point;
        }
        ++count_;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const RoutePoint& operator[](std::size_t i) const { return points_[i]; }
    RoutePoint& operator[](std::size_t i) { return points_[i]; }
    const RoutePoint* begin() const { return points_.data(); }
    const RoutePoint* end() const { return points_.data() + count_; }

private:
    std::vector<RoutePoint> points_;
    std::size_t count_ = 0;
};

}  // namespace com::kest::quor::routing
