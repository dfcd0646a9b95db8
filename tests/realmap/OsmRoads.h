#pragma once
// The road graph of the extract as the tests see it, built from the OSM ways alone: every highway
// way the converter keeps (its tag names a group), one arc per pair of consecutive nodes each way,
// lengths the rounded great-circle metres, one-ways and closures per mode from the tags. A plain
// Dijkstra over it and the node nearest to an engine position.
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/OsmExtract.h"

namespace realmap {

namespace ts = velmo::testsupport;

struct OsmArc {
    std::uint32_t to = 0;
    double length = 0.0;     // metres
    bool car = false;        // a road of the configuration's "Road" group open to cars
    bool allowed = true;     // false against a one-way
    bool walkable = true;    // open to walkers
    std::uint32_t way = 0;   // into OsmRoads::ways
};

struct OsmRoadWay {
    std::int64_t id = 0;
    std::string name;
    // What a traveller meets on it besides the name: highway, ref, maxspeed, one-way and access
    // tags, as one text.
    std::string kind;
    bool roundabout = false;  // junction=roundabout
};

// Whether the way's access tags close it to cars, and to walkers, by OSM's access keys: for cars
// the most specific of access, vehicle, motor_vehicle and motorcar decides, closed by "no" or
// "private"; walkers are closed out by foot=no, or by access=no|private unless foot is yes,
// designated or permissive.
bool closedToCars(const ts::OsmTags& tags);
bool closedToWalkers(const ts::OsmTags& tags);

struct OsmRoads {
    std::vector<std::int64_t> ids;  // OSM node id per graph node
    std::vector<double> lon, lat;
    std::vector<bool> barrier;  // the node carries a barrier tag
    std::vector<std::vector<OsmArc>> arcs;
    std::vector<OsmRoadWay> ways;
    std::unordered_map<std::int64_t, std::uint32_t> index;
    std::vector<std::string> walkCodes;  // the type codes of the kept highways, before access
    std::vector<std::string> carCodes;   // those of the "Road" group
    std::size_t closedToCarArcs = 0;     // arcs of "Road" codes closed to cars
    std::size_t closedToWalkerArcs = 0;

    static OsmRoads build(const ts::OsmExtract& extract);
    // The arc from a to b a traveller may take (car: "Road" codes open to cars, one-ways kept;
    // walking: ways open to walkers); null if none.
    const OsmArc* arc(std::uint32_t a, std::uint32_t b, bool car) const;
    // Shortest distances from the source; infinity where unreached.
    std::vector<double> dijkstra(std::uint32_t source, bool car) const;
    // The nodes of the largest component of the ways open to walkers, arcs taken both ways.
    std::vector<std::uint32_t> largestComponent() const;
    // Where three or more arcs meet.
    bool isJunction(std::uint32_t node) const { return arcs[node].size() >= 3; }
    // The graph node at the engine position (units), within three units; npos if none.
    std::uint32_t nodeAt(std::int64_t x, std::int64_t y) const;

    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();
    static constexpr double kUnreached = std::numeric_limits<double>::infinity();

private:
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

// The codes with every access variant the converter gives them that leaves them open to the
// modes (velmo::osmtomap::Mode bits; 0: every variant).
std::vector<std::string> codesOpenTo(const std::vector<std::string>& codes, unsigned modes);

// Engine units of a longitude and a latitude, as the map file's positions are made.
std::int64_t unitsOfLon(double lon);
std::int64_t unitsOfLat(double lat);
double lonOfUnits(double x);
double latOfUnits(double y);

}  // namespace realmap
