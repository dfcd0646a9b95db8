#include "support/GeocodingTown.h"

#include <algorithm>
#include <cmath>

#include "support/NameIndexMaps.h"

namespace velmo::testsupport {

namespace {

// The plan of both maps, 50 m per cell. W, X, P, Q and the bottom row's streets after them are
// placed (Brückenweg crosses D-E without a node; the village lies 8 km east).
const char* const kPlan = R"(
      M   B           K-L
      |   |
  A---C---D-----E-F
  |   |   |     |
  |   N   O     |
  |             |
  R-------------S

  W-X   P-Q G-H I-J T-U Y-Z
)";

const std::string kHauptstrasse = "Hauptstra\xC3\x9F" "e";

// A rectangular area, its corners placed as name1 to name4 counter-clockwise from the south-west.
void box(RoadMapBuilder& b, const std::string& name, double west, double south, double east, double north,
         const std::string& attributes, const std::string& map = "A") {
    b.place(name + "1", west, south).place(name + "2", east, south).place(name + "3", east, north).place(name + "4", west, north);
    b.room(name + "1-" + name + "2-" + name + "3-" + name + "4", attributes + "; maps=" + map);
}

void point(RoadMapBuilder& b, const std::string& name, double east, double north, const std::string& attributes,
           const std::string& map = "A") {
    b.place(name, east, north).poi(name, attributes + "; maps=" + map);
}

bool hasName(const std::vector<std::pair<std::string, std::string>>& names, const std::string& type, const std::string& text) {
    return std::find(names.begin(), names.end(), std::make_pair(type, text)) != names.end();
}

}  // namespace

RoadMapBuilder geocodingTownBuilder(bool withMapC) {
    RoadMapBuilder b(kPlan);
    b.cellSize(50, 50).place("W", 650, 400).place("X", 650, 200).place("P", 8000, 300).place("Q", 8300, 300);

    // Streets. Hauptstraße's ranges: odd numbers on its left (north), even ones on its right.
    const std::string main = "tc=31011040; street=" + kHauptstrasse + "; number=B 12; name:Gemeinde=Neustadt; maps=A";
    b.houseNumberRanges(kLeftRangeType, kRightRangeType);
    const std::string left = std::string("; name:") + kLeftRangeType + "=";
    const std::string right = std::string("; name:") + kRightRangeType + "=";
    b.road("A-C-D", main + "; name:Postleitzahl (links)=12345; name:Postleitzahl (rechts)=12345" + left + "1,,11" + right +
                        "2,,10")
        .road("D-E", main + "; name:Postleitzahl (links)=12345; name:Postleitzahl (rechts)=12346" + left + "13,,19" + right +
                         "12,14,16")
        .road("M-C-N", "tc=31011070; street=M\xC3\xBCllerstra\xC3\x9F" "e; maps=A")
        .road("B-D-O", "tc=31011070; street=Bahnhofstra\xC3\x9F" "e; maps=A")
        .road("A-R-S-E", "tc=31011060; street=Ringstra\xC3\x9F" "e; maps=A")
        .road("W-X", "tc=31011080; street=Br\xC3\xBC" "ckenweg; maps=A")
        .road("E-F", "tc=31011091; street=Feldweg; maps=A")
        .road("K-L", "tc=31011090; street=Marktplatz; maps=A")
        .road("P-Q", "tc=31011070; street=Dorfstra\xC3\x9F" "e; maps=B");
    // Three streets apart in the south-west for the interpolation along an edge: three and four left
    // entries and no right ones, and one whose stored length is 0.
    b.place("G", -2000, -1000).place("H", -1700, -1000).place("I", -2000, -1500).place("J", -1600, -1500);
    b.place("T", -2000, -1900).place("U", -1900, -1900);
    b.road("G-H", "tc=31011040; street=Gartenweg" + left + "1,3,5; maps=A")
        .road("I-J", "tc=31011040; street=Lindenweg" + left + "21,23,25,27; maps=A")
        .road("T-U", "tc=31011040; street=Nullweg; lengths=0" + left + "1,3; maps=A");

    // House numbers of Hauptstraße: odd ones 15 m north of it, even ones 15 m south.
    const std::string number = "tc=2353000; street=" + kHauptstrasse + "; name:Hausnummer=";
    point(b, "house1", 120, 315, number + "1");
    point(b, "house2", 120, 285, number + "2");
    point(b, "house10", 400, 285, number + "10");
    point(b, "house11", 420, 315, number + "11");
    point(b, "house5west", 250, 315, number + "5");
    point(b, "house5east", 650, 315, number + "5");
    point(b, "house3", 180, 315, "tc=71011310; street=" + kHauptstrasse + "; name:Hausnummer=3");
    point(b, "house7", 350, 315, "tc=2353000; street=HAUPTSTRASSE; name:Hausnummer=7");
    point(b, "house4", 305, 250, "tc=2353000; name:Hausnummer=4");  // 5 m east of Müllerstraße
    box(b, "house9", 550, 320, 570, 340, "tc=2157000; street=" + kHauptstrasse + "; name:Hausnummer=9");

    // Settlements.
    point(b, "town", 450, 350, "tc=71010830; name:Stadtname=Neustadt; num:Bevoelkerung=25000");
    point(b, "suburb", 450, 650, "tc=71010890; name:Stadtname=Neustadt-Nord");
    point(b, "stgeorgen", -3000, 300, "tc=71010860; name:Stadtname=Sankt Georgen");
    point(b, "altdorf", 8150, 320, "tc=71010860; name:Stadtname=Altdorf", "B");

    // Areas.
    box(b, "country", -5000, -3000, 3000, 3000, "tc=71010100; name:Staat=Deutschland");
    box(b, "state", -4500, -2500, 2500, 2500, "tc=71010200; name:Land=Bayern");
    box(b, "county", -4000, -2000, 2000, 2000, "tc=71010400; name:Landkreis=Landkreis Neustadt");
    box(b, "municipality", -200, -200, 1300, 800, "tc=71010600; name:Gemeinde=Neustadt");
    box(b, "oldtown", 200, 200, 700, 450, "tc=71010600; name:Gemeinde=Altstadt");
    box(b, "centre", 100, 100, 800, 500, "tc=2100000; name:Bebautes Gebiet=Innenstadt");
    box(b, "builtup", -100, -100, 1250, 750, "tc=2100000; name:Stadtname=Neustadt");
    box(b, "postcodewest", -200, -200, 600, 800, "tc=71011100; name:Postleitzahl=12345");  // overlap: 500 to 600 m east
    box(b, "postcodeeast", 500, -200, 1300, 800, "tc=71011100; name:Postleitzahl=12346");
    box(b, "park", 850, 400, 1000, 550, std::string("tc=") + kParkCode + "; name:Sehenswuerdigkeit=Stadtpark");

    // Points of interest.
    point(b, "townhall", 400, 340, std::string("tc=") + kTownHallCode + "; name:Name=Rathaus; name:Gebaeude=Altes Rathaus");
    // A kiosk east of the park, farther from (1000, 700) than the park and nearer than the street.
    point(b, "kiosk", 1050, 480, "tc=9200000; name:Name=Kiosk");
    point(b, "station", 500, 420, std::string("tc=") + kStationCode + "; name:Bahnhofname=Neustadt Bahnhof");
    const std::string postcode = std::string("tc=") + kPostcodePointCode + "; ";
    point(b, "postcodenorth", 550, 550, postcode + "name:Postleitzahl=12345");  // 500 m apart, in the overlap
    point(b, "postcodesouth", 550, 50, postcode + "name:Postleitzahl=12346");
    point(b, "sidesequal", 100, 500, postcode + "name:Postleitzahl (links)=12345; name:Postleitzahl (rechts)=12345");
    point(b, "sidesdiffer", 200, 500, postcode + "name:Postleitzahl (links)=12345; name:Postleitzahl (rechts)=12346");
    point(b, "leftonly", 300, 520, postcode + "name:Postleitzahl (links)=12346");
    point(b, "zipsdiffer", 100, 560,
          postcode + "name:Postleitzahl=12340; name:Postleitzahl (links)=12345; name:Postleitzahl (rechts)=12346");
    point(b, "staatzip", 200, 560,
          postcode + "name:Staat=Oesterreich; name:Postleitzahl=12399; name:Postleitzahl (links)=12345");

    // Postcode names one and three bytes longer than "12345" that begin with it, 3 km west of
    // everything else, on points of no postcode type.
    point(b, "postcodesix", -3000, 300, "tc=9200000; name:Postleitzahl=123456");
    point(b, "postcodeeight", -3000, 400, "tc=9200000; name:Postleitzahl=12345678");

    // --- Pattern strategies and POI type filter ---
    // 71011310 listing "Name", so that the POI type filter would take it and its removal shows; a
    // line code listing "Name" (no point shape), on a path with no street name far south-west.
    point(b, "parishhall", 700, 560, "tc=71011310; name:Name=Gemeindehaus");
    b.place("Y", -2500, -2300).place("Z", -2200, -2300);
    b.road("Y-Z", "tc=31011050; name:Name=Uferpromenade; maps=A");
    // --- end of the pattern-strategy block ---

    // --- Settlement, street and point-of-interest cases of the default strategy's passes. ---
    // South of Sankt Georgen: "Heideweg" 3 km from its point, where the village "Waldheim" 700 m
    // east dominates; Waldheim lies in a municipality of its own name. No surrounding areas but
    // the country's reach Sankt Georgen, so its region is the village circle of 4000 m.
    b.place("HW1", -3100, -2700).place("HW2", -2900, -2700);
    b.straight("HW1-HW2", "tc=31011070; street=Heideweg; maps=A");
    point(b, "waldheim", -2300, -2700, "tc=71010860; name:Stadtname=Waldheim");
    box(b, "waldheimarea", -2600, -2950, -2000, -2450, "tc=71010600; name:Gemeinde=Waldheim");
    // Streets without house numbers: "Lange Gasse" in a 100 m and a 200 m piece whose middles lie
    // 2500 m apart (the west end of the longer one is the nearer to the centre of their common
    // box), "Weite Gasse" in two 100 m pieces 3500 m apart (both in the north-west); "Au", whose
    // folded name has two bytes, in the south.
    b.place("LG1", -4550, 2500).place("LG2", -4450, 2500).place("LG3", -2100, 2500).place("LG4", -1900, 2500);
    b.straight("LG1-LG2", "tc=31011070; street=Lange Gasse; maps=A").straight("LG3-LG4", "tc=31011070; street=Lange Gasse; maps=A");
    b.place("WG1", -4550, 2000).place("WG2", -4450, 2000).place("WG3", -1050, 2000).place("WG4", -950, 2000);
    b.straight("WG1-WG2", "tc=31011070; street=Weite Gasse; maps=A").straight("WG3-WG4", "tc=31011070; street=Weite Gasse; maps=A");
    b.place("AU1", -1200, -2700).place("AU2", -1100, -2700);
    b.straight("AU1-AU2", "tc=31011070; street=Au; maps=A");
    // "Winkelweg" bends round kWinkelCentre: its box holds the point, while its points and segment
    // middles all lie 500 m and more from it.
    b.place("WW1", -4800, -2800).place("WW2", -3800, -2800).place("WW3", -3800, -1800);
    b.straight("WW1-WW2-WW3", "tc=31011070; street=Winkelweg; maps=A");
    // Points of interest in the south-east: an area with "Name" and "Sehenswuerdigkeit", an area
    // known only by "Bahnhofname", the hall whose north-east corner reaches within 150 m of
    // kHallProbe while its box centre lies 472 m from it, and a point named twice alike.
    box(b, "schlosspark", 1000, -2500, 1200, -2300, std::string("tc=") + kParkCode +
                                                        "; name:Name=Schlosspark; name:Sehenswuerdigkeit=Schlosspark Ost");
    box(b, "stationarea", 1400, -2500, 1600, -2300, "tc=3501200; name:Bahnhofname=Nordkreuz");
    box(b, "hall", 2000, -2500, 2600, -2200, "tc=9200100; name:Name=Sporthalle");
    point(b, "kloster", 1500, -1000, "tc=9200000; name:Name=Kloster Mariental; name:Gebaeude=Klosterkirche");

    // --- Map C, 150 km east, written only on request: the village "Ostheim" with "Kirchgasse",
    // which no other map names, a point carrying A's postcode 12345, and two points 50 km apart
    // carrying 98765. ---
    b.place("KG1", 149900, 250).place("KG2", 150100, 250);
    b.straight("KG1-KG2", "tc=31011070; street=Kirchgasse; maps=C");
    point(b, "ostheim", 150000, 300, "tc=71010860; name:Stadtname=Ostheim", "C");
    point(b, "postcodefar", 150000, 500, postcode + "name:Postleitzahl=12345", "C");
    point(b, "pairwest", 130000, 300, postcode + "name:Postleitzahl=98765", "C");
    point(b, "paireast", 180000, 300, postcode + "name:Postleitzahl=98765", "C");
    box(b, "countryc", 145000, -5000, 155000, 5000, "tc=71010100; name:Staat=Deutschland", "C");
    box(b, "statec", 146000, -4000, 154000, 4000, "tc=71010200; name:Land=Thueringen", "C");

    // --- Structured entry: places, on map C 12 to 18 km east of Ostheim, so that the town's
    // completions never see them ---
    // Places of "geo_city" around the population split (20001 above it, 20000 and the class size
    // 5000 below; the class's radius is 5 km), a small village of "geo_village" only the name index
    // finds, a place of its own municipality "Ohnezahl", one inside the municipality and the
    // built-up area both named "Seestadt" (the circle within the built-up area) and one outside
    // every area (the circle alone).
    point(b, "grossheim", 162000, 3000, "tc=71010885; name:Stadtname=Grossheim; num:Bevoelkerung=20001", "C");
    point(b, "mittelheim", 162000, -3000, "tc=71010885; name:Stadtname=Mittelheim; num:Bevoelkerung=20000", "C");
    point(b, "ohnezahl", 165000, 3000, "tc=71010885; name:Stadtname=Ohnezahl", "C");
    box(b, "ohnezahlgemeinde", 164700, 2700, 165300, 3300, "tc=71010600; name:Gemeinde=Ohnezahl", "C");
    point(b, "kleinhausen", 165000, -3000, "tc=71010870; name:Stadtname=Kleinhausen", "C");
    box(b, "seestadtgemeinde", 167000, -1000, 169000, 1000, "tc=71010600; name:Gemeinde=Seestadt", "C");
    box(b, "seestadtbebaut", 167500, -500, 168500, 500, "tc=2100000; name:Stadtname=Seestadt", "C");
    point(b, "vorstadt", 168000, 0, "tc=71010885; name:Stadtname=Vorstadt", "C");
    point(b, "einsiedel", 168000, 3000, "tc=71010885; name:Stadtname=Einsiedel", "C");
    // A postcode whose feature list the map writer replaces by a record that does not exist.
    point(b, "lostpostcode", 169500, 2000, postcode + "name:Postleitzahl=77777", "C");
    // A postcode of A's point staatzip, 150 km away: two clusters.
    point(b, "postcodeeast12399", 150000, 700, postcode + "name:Postleitzahl=12399", "C");
    // Streets inside Einsiedel's circle: "Kirchweg" twice 2 km apart, the western copy in the
    // built-up area "Oberdorf", the eastern one 200 m from the district point "Unterdorf";
    // "Wiesenweg" in two pieces 300 m apart end to end; "Feldrain" in three pieces 800 m apart;
    // "Hauptweg" and "Hauptgasse", one element each, sharing a beginning.
    b.place("KW1", 166000, 4000).place("KW2", 166200, 4000).place("KW3", 168000, 4000).place("KW4", 168200, 4000);
    b.straight("KW1-KW2", "tc=31011070; street=Kirchweg; maps=C").straight("KW3-KW4", "tc=31011070; street=Kirchweg; maps=C");
    box(b, "oberdorf", 165800, 3800, 166400, 4200, "tc=2100000; name:Bebautes Gebiet=Oberdorf", "C");
    point(b, "unterdorf", 168100, 3800, "tc=71010890; name:Stadtname=Unterdorf", "C");
    b.place("WS1", 170000, 2000).place("WS2", 170300, 2000).place("WS3", 170600, 2000).place("WS4", 171000, 2000);
    b.straight("WS1-WS2", "tc=31011070; street=Wiesenweg; maps=C").straight("WS3-WS4", "tc=31011070; street=Wiesenweg; maps=C");
    b.place("FR1", 165000, 1500).place("FR2", 165200, 1500).place("FR3", 166000, 1500).place("FR4", 166200, 1500);
    b.place("FR5", 167000, 1500).place("FR6", 167200, 1500);
    b.straight("FR1-FR2", "tc=31011070; street=Feldrain; maps=C")
        .straight("FR3-FR4", "tc=31011070; street=Feldrain; maps=C")
        .straight("FR5-FR6", "tc=31011070; street=Feldrain; maps=C");
    b.place("HP1", 169000, 3000).place("HP2", 169200, 3000).place("HG1", 169000, 3500).place("HG2", 169200, 3500);
    b.straight("HP1-HP2", "tc=31011070; street=Hauptweg; maps=C").straight("HG1-HG2", "tc=31011070; street=Hauptgasse; maps=C");
    // "Ahornweg" in three elements end to end, its ranges per element: "24" only in the third's
    // right list, "12b" in the second's, "12C" (upper case) in the first's; by it the address point
    // "12A", a building "30" without street name nearest to it, a building "32" nearer to
    // "Birkenweg", and two points "40". Crossing it at its nodes "Querstraße" and "Querstrasse"
    // (equal when folded) and "Hauptpfad"; "Stegweg" lies in its box without a shared point.
    const std::string ahorn = "tc=31011040; street=Ahornweg; maps=C";
    b.place("AH1", 170000, 4000).place("AH2", 170200, 4000).place("AH3", 170400, 4000).place("AH4", 170600, 4000);
    b.straight("AH1-AH2", ahorn + left + "1,3" + right + "2,4,12C")
        .straight("AH2-AH3", ahorn + left + "5,7" + right + "6,8,12b")
        .straight("AH3-AH4", ahorn + left + "21,23" + right + "20,22,24,26");
    b.place("BW1", 170000, 4300).place("BW2", 170600, 4300);
    b.straight("BW1-BW2", "tc=31011070; street=Birkenweg; maps=C");
    const std::string ahornNumber = "tc=2353000; street=Ahornweg; name:Hausnummer=";
    point(b, "ahorn12a", 170100, 4015, ahornNumber + "12A", "C");
    point(b, "ahorn40west", 170150, 3985, ahornNumber + "40", "C");
    point(b, "ahorn40east", 170450, 3985, ahornNumber + "40", "C");
    box(b, "ahorn30", 170250, 4020, 170270, 4040, "tc=2157000; name:Hausnummer=30", "C");
    box(b, "ahorn32", 170290, 4180, 170310, 4195, "tc=2157000; name:Hausnummer=32", "C");
    b.place("QS1", 170200, 3800).place("QS2", 170400, 3800).place("HF1", 170600, 3800);
    b.straight("AH2-QS1", "tc=31011070; street=Querstra\xC3\x9F" "e; maps=C")
        .straight("AH3-QS2", "tc=31011070; street=Querstrasse; maps=C")
        .straight("AH4-HF1", "tc=31011070; street=Hauptpfad; maps=C");
    b.place("SW1", 170300, 4100).place("SW2", 170300, 4150);
    b.straight("SW1-SW2", "tc=31011070; street=Stegweg; maps=C");
    // Points of interest: a bakery without street name 50 m from Ahornweg, a pharmacy whose own
    // street is Birkenweg, and a town hall of another type code near Einsiedel.
    point(b, "baeckerei", 170300, 3950, "tc=9200000; name:Name=B\xC3\xA4" "ckerei Korn", "C");
    point(b, "apotheke", 170400, 4100, "tc=9200000; name:Name=Apotheke; street=Birkenweg", "C");
    point(b, "rathauseinsiedel", 168000, 3050, std::string("tc=") + kTownHallCode + "; name:Name=Rathaus Einsiedel", "C");
    // --- end of the structured-entry places ---

    b.map(RoadMapOptions("A")
              .groups("country=Deutschland|country=Germany<en>|state=Bayern|state=Bavaria<en>|iso2=DE|provider=Velmo Karten|"
                      "source=Landesvermessung")
              .nameFeatures())
        .map(RoadMapOptions("B").groups("country=Deutschland").nameFeatures());
    if (withMapC) {
        // The structured entry's postcode 77777: its list names a record that does not exist.
        b.map(RoadMapOptions("C").groups("country=Deutschland|state=Thueringen").nameFeatures().features("Postleitzahl", "77777",
                                                                                                        {0x7FFFFFF0u}));
    }
    return b;
}

TilePoint GeocodingTown::shifted(const TilePoint& p, double eastMetres, double northMetres) const {
    const std::int64_t x = std::int64_t{p.x} + std::llround(eastMetres * unitsXPerMetre);
    const std::int64_t y = std::int64_t{p.y} + std::llround(northMetres * kRoadUnitsYPerMetre);
    return TilePoint{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
}

TilePoint GeocodingTown::onPlan(double eastMetres, double northMetres) const {
    return shifted(town().nodes.at("A"), eastMetres - 100.0, northMetres - 300.0);
}

const PoiModel* GeocodingTown::poi(const RoadMapModel& map, const std::string& typeCode, const std::string& nameType,
                                   const std::string& text) const {
    for (const PoiModel& p : map.pois) {
        if (p.typeCode == typeCode && hasName(p.names, nameType, text)) return &p;
    }
    return nullptr;
}

const RoomModel* GeocodingTown::area(const RoadMapModel& map, const std::string& typeCode, const std::string& nameType,
                                     const std::string& text) const {
    for (const RoomModel& r : map.rooms) {
        if (r.typeCode == typeCode && hasName(r.names, nameType, text)) return &r;
    }
    return nullptr;
}

GeocodingTown writeGeocodingTown(const TempDir& dir, bool withMapC) {
    const RoadMapBuilder b = geocodingTownBuilder(withMapC);
    GeocodingTown town;
    town.maps = b.write(dir);
    town.unitsXPerMetre = b.unitsXPerMetre();
    return town;
}

LargeGeocodingTown writeLargeGeocodingTown(const TempDir& dir) {
    LargeGeocodingTown large;
    RoadGridOptions grid;
    grid.columns = kLargeTownNodes;
    grid.rows = kLargeTownNodes;
    grid.spacing = 100.0;
    grid.typeCodes = {"31011070", "31011060", "31011070", "31011050"};
    LargeGridContent& c = large.content;
    c.streetNames = generateNames(kLargeTownStreets, 40);
    const double side = (kLargeTownNodes - 1) * grid.spacing;
    // House numbers 10 m north of every fourth row segment's middle, odd numbers along the row,
    // named after the segment's street.
    const std::uint32_t streetsPerRow = (kLargeTownNodes + c.segmentsPerStreet - 2) / c.segmentsPerStreet;
    for (std::uint32_t j = 0; j < kLargeTownNodes; ++j) {
        for (std::uint32_t i = 0; i + 1 < kLargeTownNodes; i += 4) {
            const std::string& street = c.streetNames[(std::size_t{j} * streetsPerRow + i / c.segmentsPerStreet) % c.streetNames.size()];
            c.points.push_back({"2353000", i * grid.spacing + 50, j * grid.spacing + 10,
                                {{"Hausnummer", std::to_string(1 + 2 * (i / 4))}, {"Strassenname", street}}});
        }
    }
    // Settlements on a 2 km grid, towns and villages in turn.
    std::size_t settlements = 0;
    for (double y = 1000; y < side; y += 2000) {
        for (double x = 1000; x < side; x += 2000, ++settlements) {
            c.points.push_back({settlements % 2 == 0 ? "71010830" : "71010860", x, y,
                                {{"Stadtname", "Ort " + std::to_string(settlements)}}});
        }
    }
    // Points of interest between the streets, names from a second seed.
    const std::vector<std::string> poiNames = generateNames(kLargeTownPois, 41);
    for (std::size_t k = 0; k < kLargeTownPois; ++k) {
        c.points.push_back({kTownHallCode, 25 + static_cast<double>(k % 200) * (side - 50) / 200,
                            25 + static_cast<double>(k / 200) * (side - 50) / 100, {{"Name", poiNames[k]}}});
    }
    // Postcode areas of 8 x 8 cells.
    const double cell = side / 8;
    for (std::uint32_t j = 0; j < 8; ++j) {
        for (std::uint32_t i = 0; i < 8; ++i) {
            c.areas.push_back({"71011100", i * cell, j * cell, (i + 1) * cell, (j + 1) * cell,
                               {{"Postleitzahl", std::to_string(80000 + j * 8 + i)}}});
        }
    }
    large.grid = writeLargeRoadGrid(dir, "large", grid, 0x80000000u, 0xB0000000u, 256, false, c, "country=Deutschland|state=Bayern|iso2=DE");
    return large;
}

}  // namespace velmo::testsupport
