#pragma once
// The road graph of the extract as the tests see it, built from the OSM ways alone: every highway
// way the converter keeps (its tag names a group), one arc per pair of consecutive nodes each way,
// lengths the rounded great-circle metres, one-ways from the tags. A plain Dijkstra over it and
// the node nearest to an engine position.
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
    double length = 0.0;   // metres
    bool car = false;      // a road of the configuration's "Road" group
    bool allowed = true;   // false against a one-way
};

struct OsmRoads {
    std::vector<std::int64_t> ids;  // OSM node id per graph node
    std::vector<double> lon, lat;
    std::vector<std::vector<OsmArc>> arcs;
    std::unordered_map<std::int64_t, std::uint32_t> index;
    std::vector<std::string> walkCodes;  // the type codes of the kept highways
    std::vector<std::string> carCodes;   // those of the "Road" group

    static OsmRoads build(const ts::OsmExtract& extract);
    // The arc from a to b a traveller may take (car: "Road" codes, one-ways kept); null if none.
    const OsmArc* arc(std::uint32_t a, std::uint32_t b, bool car) const;
    // Shortest distances from the source; infinity where unreached.
    std::vector<double> dijkstra(std::uint32_t source, bool car) const;
    // The nodes of the largest component, arcs taken both ways.
    std::vector<std::uint32_t> largestComponent() const;
    // The graph node at the engine position (units), within three units; npos if none.
    std::uint32_t nodeAt(std::int64_t x, std::int64_t y) const;

    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();
    static constexpr double kUnreached = std::numeric_limits<double>::infinity();

private:
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

// Engine units of a longitude and a latitude, as the map file's positions are made.
std::int64_t unitsOfLon(double lon);
std::int64_t unitsOfLat(double lat);
double lonOfUnits(double x);
double latOfUnits(double y);

}  // namespace realmap
