#pragma once
// The geocoding fixture town: two maps for one database, written by the road-map builder, with
// the model every geocoder test takes its expected values from.
//
// Map A, the town of Neustadt: "Hauptstraße" runs west to east over A, C, D and E (the elements
// A-C-D and D-E), "Müllerstraße" (M-C-N) and "Bahnhofstraße" (B-D-O) cross it at C and D,
// "Ringstraße" (A-R-S-E) meets it at A and E, "Brückenweg" (W-X) passes over D-E without a node,
// "Feldweg" (E-F, type code 31011091, no road code) meets its east end, "Marktplatz" (K-L) lies
// apart, and "Gartenweg", "Lindenweg" and "Nullweg" (G-H, I-J, T-U, the last with a stored
// length of 0) lie 1.3 km south-west with left house-number ranges only. Hauptstraße's edges carry house-number ranges (odd numbers left, even ones right) and
// postcodes per side. House-number points, settlements, administrative, built-up, postcode and sight areas and
// points of interest carry the names the geocoder reads. Map B, the village Altdorf 8 km east,
// holds "Dorfstraße" (P-Q) and the village point only. Cases of the search passes lie apart from
// the town (Heideweg, Waldheim and Au in the south, the Gasse pairs and Winkelweg in the west, the
// point-of-interest areas in the south-east); map A also holds a path "Uferpromenade" (Y-Z) with no
// street name and the parish hall, a house-number code point named "Gemeindehaus", and its groups
// name a "provider" and a "source". Map C, the village Ostheim 150 km east with the structured
// entry's places 12 to 18 km further east, is written only when asked for. Every map carries the
// name-to-feature index
// (the model's nameFeatures). Every position is given in metres east and
// north of the drawing's origin (the bottom left cell); Hauptstraße lies at 300 m north.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

// Type codes the town uses where the geocoder names none of its own.
inline constexpr const char* kTownHallCode = "2144000";    // "Rathaus"
inline constexpr const char* kStationCode = "3501100";
inline constexpr const char* kParkCode = "2233000";        // the sight area "Stadtpark"
inline constexpr const char* kPostcodePointCode = "71011190";
// Name types of the house-number ranges on Hauptstraße's edges.
inline constexpr const char* kLeftRangeType = "Hausnummern (links)";
inline constexpr const char* kRightRangeType = "Hausnummern (rechts)";

// Points the pass cases are worked around, in metres on the plan (see geocodingTownBuilder).
inline constexpr double kHeidewegEast = -3000, kHeidewegNorth = -2700;  // 3 km south of Sankt Georgen
inline constexpr double kWinkelCentreEast = -4300, kWinkelCentreNorth = -2300;
inline constexpr double kHallProbeEast = 2700, kHallProbeNorth = -2100;

struct GeocodingTown {
    RoadMaps maps;  // "A", "B", then "C" when asked for
    double unitsXPerMetre = 0.0;

    const RoadMapModel& town() const { return maps.maps.at(0); }
    const RoadMapModel& village() const { return maps.maps.at(1); }
    const RoadMapModel& farVillage() const { return maps.maps.at(2); }  // map C
    // The position metres east and north of p, in the builder's own units.
    TilePoint shifted(const TilePoint& p, double eastMetres, double northMetres) const;
    // The position metres east and north of the plan's origin (node A stands at 100, 300).
    TilePoint onPlan(double eastMetres, double northMetres) const;
    // Model lookups by type code and one name; null when absent.
    const PoiModel* poi(const RoadMapModel& map, const std::string& typeCode, const std::string& nameType,
                        const std::string& text) const;
    const RoomModel* area(const RoadMapModel& map, const std::string& typeCode, const std::string& nameType,
                          const std::string& text) const;
};

// The builder holding the town: its drawing, rows, maps and their header groups.
// Map C, 150 km east, is written (after A and B) only with withMapC.
RoadMapBuilder geocodingTownBuilder(bool withMapC = false);
GeocodingTown writeGeocodingTown(const TempDir& dir, bool withMapC = false);

// The large variant for benchmarks, one map written tile by tile: a grid of 159 x 159 nodes 100 m
// apart (50 244 road edges), runs of ten segments named by 5088 generated street names, a
// house-number point beside every fourth row segment, a settlement every 2 km, 20 000 named
// points of interest and 8 x 8 postcode areas; its groups name a country and a state. Names come
// from the name writer's generator with fixed seeds; the model is the grid's formulas and the
// content as placed.
struct LargeGeocodingTown {
    LargeRoadGrid grid;
    LargeGridContent content;
};

inline constexpr std::uint32_t kLargeTownNodes = 159;  // per side
inline constexpr std::size_t kLargeTownStreets = 5088;
inline constexpr std::size_t kLargeTownPois = 20000;

LargeGeocodingTown writeLargeGeocodingTown(const TempDir& dir);

}  // namespace velmo::testsupport
