#pragma once
// An OpenStreetMap extract (.osm, .osm.bz2, .osm.pbf) read whole through libosmium into plain
// records: the input of the map converter and the independent side of the real-map tests. Nothing
// of the engine is used here.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::testsupport {

using OsmTags = std::vector<std::pair<std::string, std::string>>;

struct OsmNode {
    double lon = 0.0;
    double lat = 0.0;
    OsmTags tags;
};

struct OsmWay {
    std::int64_t id = 0;
    std::vector<std::int64_t> refs;
    OsmTags tags;
};

struct OsmRelation {
    std::int64_t id = 0;
    std::size_t members = 0;
    OsmTags tags;
};

struct OsmExtract {
    std::unordered_map<std::int64_t, OsmNode> nodes;  // only nodes with a valid position
    std::vector<OsmWay> ways;
    std::vector<OsmRelation> relations;
    std::size_t invalidNodes = 0;  // nodes whose position is missing or out of range

    // The tag's value, empty when absent.
    static const std::string& tag(const OsmTags& tags, const std::string& key);
    const OsmNode* node(std::int64_t id) const;
};

// Throws std::runtime_error when the file cannot be read.
OsmExtract readOsmExtract(const std::string& path);

// Writes the extract's nodes and ways, without its relations, to a file of the format its name
// gives: a town cut out of its country, with no boundary. Throws std::runtime_error.
void copyWithoutRelations(const std::string& from, const std::string& to);

// Great-circle distance in metres on the mean earth radius (6 371 008.8 m).
double osmDistance(double lon1, double lat1, double lon2, double lat2);

}  // namespace velmo::testsupport
