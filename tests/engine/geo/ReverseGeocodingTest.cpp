// Reverse geocoding on the town: positions placed in metres on the town's plan, the slots each one
// must get. Expected values are worked out by hand from the plan (positions, names, areas) and the
// completion rules; distances are plain Pythagoras in metres.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/access/Region.h"
#include "engine/geo/Address.h"
#include "engine/geo/FuzzySearch.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::quor::access::Position;
using com::kest::quor::geo::Address;
using com::kest::quor::geo::FuzzySearch;

const std::string kHaupt = "Hauptstra\xC3\x9F" "e";
const std::string kMueller = "M\xC3\xBCllerstra\xC3\x9F" "e";

class ReverseGeocoding : public ts::GeocodingTownFixture {
protected:
    void SetUp() override { town = openTown(); }
    // x metres east and y north of the plan's origin.
    Position at(double x, double y) const {
        const ts::TilePoint p = town.onPlan(x, y);
        return Position{p.x, p.y};
    }
    ts::GeocodingTown town;
};

using Slots = std::map<std::uint32_t, std::string>;

struct Case {
    const char* label;
    double x;
    double y;
    Slots expected;  // the slots checked; "" must stay empty
    Slots preset = {};
    const char* locale = nullptr;
};

TEST_F(ReverseGeocoding, SlotsAroundPositions) {
    const std::vector<Case> cases = {
        // 10 m north of Hauptstraße's western edge, 11 m from house 5; in the old town, the centre.
        {"street with everything", 240, 310,
         {{0, "Deutschland"}, {1, "Bayern"}, {2, "Landkreis Neustadt"}, {3, "12345"}, {4, "Neustadt"}, {5, "Innenstadt"},
          {6, kHaupt}, {7, "B 12"}, {8, ""}, {9, "5"}, {10, ""}}},
        // The street's left postcode (equal to its right one) replaces a zip already set.
        {"street postcode replaces the zip", 240, 310, {{3, "12345"}}, {{3, "99999"}}},
        // House 1 at (120, 315): 99 m, then 101 m north of it; no other feature of the street
        // within 100 m, and the interpolated place (3 m east of A) lies 117 m away.
        {"address point at 99 m", 120, 414, {{6, kHaupt}, {9, "1"}}},
        {"address point at 101 m", 120, 416, {{6, kHaupt}, {9, ""}}},
        // House 7 names its street "HAUPTSTRASSE", which folds like the edge's.
        {"street name in capitals", 355, 305, {{9, "7"}}},
        // House 4, 11 m away, has no street name: the nearest road, Müllerstraße, 5 m west of it, is
        // its street.
        // The old town lies inside the municipality and is the smaller.
        {"point without street name", 310, 260,
         {{6, kMueller}, {7, ""}, {9, "4"}, {4, "Altstadt"}, {3, "12345"}, {5, "Innenstadt"}}},
        // The town hall 16 m away carries "Name" and "Gebaeude"; the street lies 25 m away.
        // House 11 at 18 m is the nearest house number.
        {"building name wins", 405, 325, {{8, "Altes Rathaus"}, {9, "11"}}},
        // The station is 36 m away, Bahnhofstraße 20 m: the sight radius is the street's distance.
        {"sight beyond the street", 520, 390, {{6, "Bahnhofstra\xC3\x9F" "e"}, {8, ""}, {9, ""}}},
        // Building 9's centre 20 m away beats house 5 at 90 m; the edge's sides have different
        // postcodes and the position lies in both postcode areas; the postcode points are 240 and
        // 260 m away.
        {"building strictly nearer", 560, 310, {{9, "9"}, {3, ""}}},
        {"different sides keep the zip", 560, 310, {{3, "99999"}}, {{3, "99999"}}},
        // No street within 1000 m; outside the state and county areas. The village (Dorf, 4000 m)
        // 1550 m away is closer (0.61) than the town (Stadt, 10000 m) 5000 m away (0.5).
        {"no street, village nearest", -4550, 300,
         {{0, "Deutschland"}, {1, "Bayern"}, {2, ""}, {3, ""}, {4, "~Sankt Georgen"}, {5, ""}, {6, ""}, {8, ""}, {9, ""}}},
        // The village 1000 m away (0.75), the town 2450 m away (0.755).
        {"town slightly closer", -2000, 300, {{4, "~Neustadt"}}},
        // In the built-up area named like the city only. The kiosk 226 m away is the sight within
        // the 316 m of Marktplatz, then the park 150 m away, within those 226 m, replaces it.
        {"built-up area named like the city", 1000, 700,
         {{6, "Marktplatz"}, {4, "Neustadt"}, {5, ""}, {8, "Stadtpark"}, {3, "12346"}}},
        // The kiosk 94 m away, the park 100.5 m: the area lies beyond the point's distance.
        {"point sight nearer than the area", 1100, 560, {{6, "Marktplatz"}, {8, "Kiosk"}}},
        // In the overlap strip, 100 m from the 12345 point, 367 m from the 12399 one (ratio 0.27);
        // then 125 m from it and 375 m from the 12346 one (ratio 0.333).
        {"postcode points 0.27", 550, 450, {{3, "12345"}}},
        {"postcode points 0.333", 550, 425, {{3, ""}}},
        // In map B: the village's own street, no state anywhere, no postcode within 5000 m.
        {"village map", 8140, 310,
         {{0, "Deutschland"}, {1, ""}, {2, ""}, {3, ""}, {4, "~Altdorf"}, {6, "Dorfstra\xC3\x9F" "e"}}},
        {"village map in English", 8140, 310, {{0, "Deutschland"}, {1, ""}}, {}, "en"},
        // The street's map groups come before the areas.
        {"town in English", 240, 310, {{0, "Germany"}, {1, "Bavaria"}, {2, "Landkreis Neustadt"}}, {}, "en"},
        // Interpolation along Gartenweg (1, 3, 5 on the left of 300 m): at 26.67 % entry 1 with
        // offset 10, m = 36.67, 32 m from the position.
        {"three entries near a quarter", -1920, -990, {{6, "Gartenweg"}, {9, "1"}}},
        // Lindenweg (21 to 27 on the left of 400 m): past its end m = 112.5; at 60 % entry 25 with
        // m = 62.5, 10 m from the position.
        {"four entries at the end", -1595, -1497, {{6, "Lindenweg"}, {9, ""}}},
        {"four entries at 60 percent", -1760, -1497, {{6, "Lindenweg"}, {9, "25"}}},
        // A stored length of 0: nothing to interpolate at.
        {"zero-length edge", -1930, -1895, {{6, "Nullweg"}, {9, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        db.setLocale(c.locale);
        Address address;
        for (const auto& [slot, value] : c.preset) address.slotValues[slot] = value.c_str();
        FuzzySearch::reverseGeocode(address, db, at(c.x, c.y));
        EXPECT_EQ(address.position, at(c.x, c.y));
        for (const auto& [slot, value] : c.expected) {
            EXPECT_EQ(std::string(address.slotValues[slot]), value) << "slot " << slot;
        }
        EXPECT_EQ(address.slotTypeCodes[8], nullptr);
    }
}

TEST_F(ReverseGeocoding, InvalidPositionChangesNothing) {
    Address address;
    address.slotValues[4] = "Stadt";
    FuzzySearch::completeFromNearestStreet(address, db, true);
    FuzzySearch::completeAddress(address, db);
    FuzzySearch::reverseGeocode(address, db, Position::invalid);
    for (std::uint32_t s = 0; s < 11; ++s) EXPECT_EQ(std::string(address.slotValues[s]), s == 4 ? "Stadt" : "") << s;
}

TEST_F(ReverseGeocoding, WithoutDetailsOnlyTheStreet) {
    Address address;
    address.position = at(240, 310);
    FuzzySearch::completeFromNearestStreet(address, db, false);
    EXPECT_EQ(std::string(address.slotValues[6]), kHaupt);
    EXPECT_EQ(std::string(address.slotValues[3]), "12345");
    EXPECT_EQ(std::string(address.slotValues[0]), "Deutschland");
    EXPECT_EQ(std::string(address.slotValues[9]), "");
    EXPECT_EQ(std::string(address.slotValues[2]), "");
}

TEST_F(ReverseGeocoding, StaticAreaSearchesHoldNoTileBetweenCalls) {
    Address address;
    FuzzySearch::reverseGeocode(address, db, at(240, 310));
    for (com::kest::quor::access::PolygonSearch* s :
         {&FuzzySearch::countryAreaSearch(), &FuzzySearch::stateAreaSearch(), &FuzzySearch::countyAreaSearch(),
          &FuzzySearch::municipalityAreaSearch(), &FuzzySearch::builtUpAreaSearch(), &FuzzySearch::postcodeAreaSearch()}) {
        EXPECT_FALSE(s->cursor.hasTile());
    }
}

TEST_F(ReverseGeocoding, PostcodeOverARegionMergesTheCountingAreas) {
    using com::kest::quor::access::BoundingBoxRegion;
    struct Row {
        const char* label;
        Position min;
        Position max;
        Position position;
        const char* zip;
    };
    // The two postcode areas 12345 (-200 to 600 m east) and 12346 (500 to 1300 m east) differ in
    // the last digit.
    const std::vector<Row> rows = {
        {"both areas in the region", at(-300, -300), at(1400, 900), at(550, 300), "1234x"},
        {"one area contains the position", at(-150, -150), at(450, 750), at(100, 300), "12345"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        Address address;
        address.position = r.position;
        FuzzySearch::completePostcode(address, db, BoundingBoxRegion(r.min, r.max));
        EXPECT_EQ(std::string(address.slotValues[3]), r.zip);
    }
}

}  // namespace
