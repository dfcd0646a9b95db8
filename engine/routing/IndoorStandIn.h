#pragma once
// Indoor route points until indoor routing lands: no point snaps into a room, so none is added,
// and a context never has a room, collects no ways and finds no direct leg. The names and
// signatures are the ones the router calls.
#include <cstdint>

#include "engine/access/Position.h"
#include "engine/routing/RoutePoint.h"

namespace com::kest::quor::access {
class Database;
class PolylineSearch;
}  // namespace com::kest::quor::access

namespace com::kest::quor::routing {

// Moves the point into the interior of the nearest room of its floor; true when it lies there.
bool snapIndoorPoint(access::Database& database, RoutePoint& point);

// The room of one indoor route point while its edges are collected.
class IndoorContext {
public:
    IndoorContext(access::Database& database, const RoutePoint& point);
    ~IndoorContext();
    IndoorContext(const IndoorContext&) = delete;
    IndoorContext& operator=(const IndoorContext&) = delete;

    // The room holding the point was found.
    bool hasRoom() const { return false; }
    // Installs the indoor edge test in the search and begins it over the room's ways (direction 0
    // leaving the point, 1 arriving); without a room the search is left as it is.
    void collectWays(access::PolylineSearch& search, std::uint8_t direction);
    // The goal can be reached inside the room: out is the invalid position for a straight line,
    // else the corner to pass.
    bool viaPoint(const RoutePoint& goal, access::Position& out);

    access::Database& database;
    access::Position position;
    double level;
};

}  // namespace com::kest::quor::routing
