#pragma once
// OpenStreetMap extract to one native map file, written through the road-map builder of the test
// writers. Tags become type codes through the built-in groups osm_<key>_<value> (then
// osm_<key>_any) of the engine's configuration. What the map cannot hold is skipped and counted.
#include <cstddef>
#include <map>
#include <string>

#include "support/OsmExtract.h"

namespace velmo::osmtomap {

// The name types the converted map uses.
inline constexpr const char* kStreetNameType = "Strassenname";
inline constexpr const char* kStreetNumberType = "Strassennummer";
inline constexpr const char* kSpeedType = "Geschwindigkeitsbeschraenkung";
inline constexpr const char* kHouseNumberType = "Hausnummer";
inline constexpr const char* kPostcodeType = "Postleitzahl";
inline constexpr const char* kCityType = "Gemeinde";
inline constexpr const char* kSettlementType = "Stadtname";
inline constexpr const char* kPopulationType = "Bevoelkerung";
inline constexpr const char* kPoiNameType = "Name";

// The modes a way may be closed to, as bits.
enum Mode : unsigned { kCar = 1, kFoot = 2, kBicycle = 4 };
inline constexpr unsigned kAllModes = kCar | kFoot | kBicycle;

struct ConversionReport {
    std::size_t roads = 0;        // ways written as road elements
    std::size_t elements = 0;     // road elements, junction to junction
    std::size_t shapePoints = 0;  // way nodes inside elements
    std::size_t junctions = 0;    // routing nodes: the distinct ends of the elements
    std::size_t wayNodes = 0;     // distinct nodes of the written ways
    std::map<Mode, std::size_t> closedWays;  // written ways closed to the mode
    std::size_t areas = 0;
    std::size_t houseNumbers = 0;
    std::size_t settlements = 0;
    std::size_t pointsOfInterest = 0;
    std::string groups;                         // the map's "Groups" header value
    std::map<std::string, std::size_t> skipped;  // by cause
};

struct ConversionOptions {
    // Every way node a routing node and every pair of consecutive nodes an element of its own, ways
    // never joined: the map as converted before elements ran from junction to junction, kept to
    // compare routes with.
    bool everyNodeARoutingNode = false;
};

// What a tag's code is chosen for.
enum class TagUse { road, point, area };

// The type code of an OSM tag: of the group osm_<key>_<value>, else osm_<key>_any. A road prefers
// a code of the "Road" group, a point the most specific code (the longest text); among equals the
// smallest code text. Empty when no group holds the tag (keys and values outside [a-z0-9_:] never
// name a group).
std::string typeCodeOfTag(const std::string& key, const std::string& value, TagUse use);

// Whether the code is in the configuration's "Road" group.
bool isRoadTypeCode(const std::string& code);

// The modes the way's access tags close it to (Mode bits).
unsigned closedModes(const testsupport::OsmTags& tags);

// The code a way of the road code takes when closed to the modes: the code itself when open to
// all, else the code, "-" and a letter per closed mode in the order c (cars), f (walkers),
// b (bicycles), as "31011100-cf".
std::string accessTypeCode(const std::string& code, unsigned closed);

// The English short name of an ISO 3166-1 alpha-2 code (upper case), empty when unknown.
std::string countryName(const std::string& iso2);

// Writes the map to outputPath; throws std::runtime_error when nothing can be written.
ConversionReport convertExtract(const testsupport::OsmExtract& extract, const std::string& outputPath,
                                const ConversionOptions& options = {});

// The report as "key value" lines, sorted.
std::string describe(const ConversionReport& report);

}  // namespace velmo::osmtomap
