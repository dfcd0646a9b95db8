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

struct ConversionReport {
    std::size_t roads = 0;  // ways written as road elements
    std::size_t segments = 0;
    std::size_t areas = 0;
    std::size_t houseNumbers = 0;
    std::size_t settlements = 0;
    std::size_t pointsOfInterest = 0;
    std::string groups;                         // the map's "Groups" header value
    std::map<std::string, std::size_t> skipped;  // by cause
};

// The type code of an OSM tag: of the group osm_<key>_<value>, else osm_<key>_any; for a way
// preferring a code of the "Road" group; the smallest code text among equals. Empty when no group
// holds the tag (keys and values outside [a-z0-9_:] never name a group).
std::string typeCodeOfTag(const std::string& key, const std::string& value, bool way);

// Whether the code is in the configuration's "Road" group.
bool isRoadTypeCode(const std::string& code);

// Writes the map to outputPath; throws std::runtime_error when nothing can be written.
ConversionReport convertExtract(const testsupport::OsmExtract& extract, const std::string& outputPath);

// The report as "key value" lines, sorted.
std::string describe(const ConversionReport& report);

}  // namespace velmo::osmtomap
