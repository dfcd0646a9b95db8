#pragma once
// Route points inside buildings: rooms are areas of the group "osr_space", the way network edges
// of "osr_way", each floor in maps of its own ("Level" map group). A point is snapped into the
// interior of its room; its context knows the room's outline, its door points and the corners
// visible from a position, and an edge filter picks the way edges that leave the room's visible part.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/access/ExternFilter.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/access/SearchPredicate.h"

namespace com::kest::quor::access {
class Database;
}  // namespace com::kest::quor::access

namespace com::kest::quor::routing {

struct RoutePoint;

// The one tolerance of indoor geometry, in metres.
inline constexpr double indoorTolerance = 0.1;

// Accepts the maps of one floor: their "Level" group value is the floor text.
class LevelMapPredicate final : public access::MapPredicate {
public:
    // The floor text is the decimal whole number trunc(level + 0.1); a level with level + 0.1
    // below 0, or NaN, has no floor and accepts no map.
    explicit LevelMapPredicate(double level);
    bool accept(const base::Map& map) const override;

    bool hasFloor() const { return hasFloor_; }
    const std::string& levelText() const { return levelText_; }

    // A map without a "Level" value is accepted only when this is false.
    bool rejectUnlevelled = true;

private:
    std::string levelText_;
    bool hasFloor_ = false;
};

// Moves the point into the nearest room of its floor, at least 0.16 m clear of its walls; false
// when no room lies within 100 m or ten moves did not get there. The level stays.
bool snapIndoorPoint(access::Database& database, RoutePoint& point);

class IndoorContext;

// The test of an indoor way edge for one point: it must start (direction 0) or end (direction 1)
// at a corner or door visible from the point and lead out of sight. A filter whose context is
// gone admits and accepts nothing.
class IndoorEdgeFilter final : public access::SearchPredicate<access::PolylineSearch> {
public:
    IndoorEdgeFilter(IndoorContext* context, std::uint8_t direction);
    ~IndoorEdgeFilter() override;
    IndoorEdgeFilter(const IndoorEdgeFilter&) = delete;
    IndoorEdgeFilter& operator=(const IndoorEdgeFilter&) = delete;

    bool accept(access::PolylineSearch& search) override;
    bool admit() override;
    void detach() { context = nullptr; }

    IndoorContext* context;
    // The corners visible from the context's position, sorted.
    std::vector<access::Position> visible;
    std::uint8_t direction;
};

// The room of one indoor route point while the router connects it.
class IndoorContext {
public:
    IndoorContext(access::Database& database, const RoutePoint& point);
    // Detaches every filter it made: a search may still hold one.
    ~IndoorContext();
    IndoorContext(const IndoorContext&) = delete;
    IndoorContext& operator=(const IndoorContext&) = delete;

    // The room holding the point was found.
    bool hasRoom() const { return hasRoom_; }
    // The segment crosses no wall farther than the tolerance from both its ends; false without a
    // room.
    bool isClear(const access::Position& a, const access::Position& b) const;
    bool isDoorPoint(const access::Position& p) const;
    // Appends the room's corners visible from `from`, sorted (the invalid position stands for the
    // point's own position and is rewritten to it); nothing without a room.
    void visibleCorners(std::vector<access::Position>& out, access::Position& from);
    // The goal can be reached inside the room: out is the invalid position for a straight line,
    // else the corner to pass.
    bool viaPoint(const RoutePoint& goal, access::Position& out);
    // Installs an edge filter in the search and begins it over the room's way edges (direction 0
    // leaving the point, 1 arriving); without a room the search is left as it is.
    void collectWays(access::PolylineSearch& search, std::uint8_t direction);

    access::Database& database;
    access::PolygonSearch room;
    access::Position position;
    double level;
    // Every ring point in ring order, each ring closed by repeating its first point.
    std::vector<access::Position> outline;
    // Both ends of every door way of the floor in the room's box, sorted, repeats kept.
    std::vector<access::Position> doorPoints;
    std::vector<access::Position> visibleFromPosition;
    bool visibleCached = false;
    LevelMapPredicate levelPredicate;

private:
    // The filter over a group of the point's floor, optionally within the room's box.
    access::ExternFilter floorFilter(const char* group, bool inRoomBox);

    bool hasRoom_ = false;
    std::vector<std::weak_ptr<IndoorEdgeFilter>> filters_;
};

}  // namespace com::kest::quor::routing
