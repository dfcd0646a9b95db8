#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "engine/access/NamedConstant.h"
#include "MemberText.h"

namespace {

using com::kest::quor::access::constantRecord;
using com::kest::quor::access::NamedConstant;
using groups_test::split;
using groups_test::Texts;

// The group names in the order the published table must list them. Made with Python: the 399
// built-in lines applied by the line rules (a definition replaces, a group item expands, an empty
// list defines nothing), then the surviving names sorted by (hash % 200, bytes), where hash is
// h ^= c + 0x9E3779B9 + (h << 6) + (h >> 2) over the signed bytes in 32 bits. 200 buckets: the
// group pool starts with 50 and doubles at its 101st and 201st name.
const char* const kGroupOrder[] = {
    "osm_door_lock", "osm_section_stairs", "osm_landuse_village_green", "osm_power", "osm_area_restaurant",
    "Health", "osm_amenity_courthouse", "osm_highway_primary", "osm_leisure_marina", "osm_sport_swimming",
    "osm_aeroway", "osm_amenity_pub", "osm_area_pharmacy", "osm_highway_platform", "osm_leisure_track",
    "osm_junction", "Paths", "Travel", "kest_traffic_info", "osm_area_lounge", "osm_room_waiting",
    "osm_section_empty", "osm_highway_bus_stop", "osm_highway_cycleway", "osm_military_bunker", "osm_osr_normal",
    "osm_landuse_forest", "osm_place_county", "osm_section_travel", "Shops", "osm_area_baggage_claim",
    "osm_highway_mini_roundabout", "osm_barrier_hedge", "osm_amenity_ferry_terminal", "osm_amenity_public_building",
    "osm_landuse_residential", "osm_amenity_toilets", "osm_area_office", "osm_room_restaurant", "osm_aeroway_gate",
    "osm_barrier_city_wall", "osm_railway_level_crossing", "osm_room_lavatory", "osm_amenity_fast_food",
    "osr_space", "osm_escalator_horizontal", "osm_amenity_dentist", "osm_highway_primary_link",
    "osm_amenity_prison", "osm_section_restaurant", "osm_shop", "osm_section_entertainment", "Road1",
    "osm_elevator_padernoster", "osm_route", "Road2", "osm_amenity_conference_center", "osm_amenity_university",
    "osm_highway_motorway", "osr_border", "osm_amenity_marketplace", "osm_amenity_theatre", "osr_way_door", "Road0",
    "osm_amenity_doctors", "osm_military_danger_area", "Road5", "osm_sport", "Road6", "osm_highway_minor", "Road3",
    "Road4", "osm_area_private", "osm_barrier", "osm_highway_track", "osm_highway_unclassified", "osm_stairs",
    "osm_osr_very_fast", "osm_place_town", "osm_enforcement", "Road7", "osm_amenity_cafe", "Road8",
    "osm_area_market", "osm_natural_scrub", "osm_waterway_stream", "osm_landuse_military", "osm_tourism_motel",
    "osm_amenity_baggage_clain", "osm_stairs_fire", "osr_gate", "osm_leisure_golf_course", "osm_section",
    "osm_section_elevator", "osm_area_service", "osm_elevator_people", "osm_sport_skiing", "osm_furniture_other",
    "osm_landuse_reservoir", "osm_amenity_embassy", "osm_barrier_retaining_wall", "osm_amenity_veterinary",
    "osm_highway_trunk", "osm_tourism_camp_site", "osm_area_security", "osm_tourism", "osm_waterway_canal",
    "osm_osr_space", "Landscape", "Leisure", "osm_door_sliding", "osm_railway_tram", "osm_section_ticket_sale",
    "osm_highway", "osm_leisure_stadium", "osm_man_made_water_tower", "osm_room_information", "osm_waterway_ditch",
    "osm_amenity_place_of_worship", "osm_furniture_bench", "osm_room_shop", "osm_area_roof",
    "osm_historic_monument", "osm_shop_doityourself", "osr_way_barrier", "osm_aerialway_drag_lift",
    "osm_amenity_pharmacy", "osm_landuse_retail", "osm_amenity_baggage_storage", "osm_amenity_hospital",
    "osm_area_first_aid", "Roads", "osm_amenity_atm", "osm_section_escalator", "osm_waterway_dock", "osm_door",
    "osm_traffic_signals", "osm_area", "osm_highway_footway", "osm_junction_traffic_signals",
    "osm_aeroway_terminal", "osm_amenity_cloak_room", "osm_landuse_grass", "osm_place", "osm_railway_subway",
    "osm_amenity_kindergarten", "osm_place_continent", "TimeZone", "osm_section_security_check",
    "osm_tourism_theme_park", "osm_highway_path", "osm_natural_beach", "osm_waterway_riverbank",
    "osm_amenity_post_office", "osm_highway_raceway", "osm_natural_peak", "Landuse", "osm_amenity_arts_centre",
    "osm_boundary", "osm_shop_car", "osm_door_revolving", "osm_historic", "osm_amenity_prayer_room",
    "osm_area_conference_center", "osr_way", "osm_area_terminal", "osm_barrier_toll_booth",
    "osm_highway_unsurfaced", "osm_landuse_railway", "osm_room_kiosk", "osm_aerialway_chair_lift", "osm_escalator",
    "osm_landuse_industrial", "osm_place_state", "osm_stairs_normal", "osm_amenity_fire_station",
    "osm_landuse_commercial", "osm_anchor_elevator", "osm_railway_monorail", "osm_section_gate", "osm_osr_fast",
    "osm_amenity_case_wrapping", "osm_furniture_desk", "osm_highway_living_street", "osm_light",
    "osm_waterway_drain", "osm_leisure_sports_pitch", "osm_leisure_garden", "Water_resources", "geo_settlement",
    "osm_amenity_telephone", "osm_area_car_rental", "osm_landuse_construction", "osm_shop_furniture",
    "osm_crossing_traffic_signals", "osm_natural_coastline", "osm_railway_station", "osm_military_barracks",
    "osm_section_entrance", "osm_escalator_vertical", "osm_floor_yes", "osm_highway_secondary_link", "osm_osr",
    "osm_section_corridor", "osm_anchor_yes", "osm_landuse_meadow", "osm_historic_castle", "osm_route_ferry",
    "osm_room_toilets", "osm_section_service", "osm_enforcement_traffic_signals", "osm_furniture_table",
    "osm_cycleway_track", "osm_highway_bridleway", "osm_section_bar", "osm_room_restroom", "osm_room_office",
    "osm_aeroway_aerodrome", "osm_amenity_customs", "osm_barrier_ditch", "osm_building_any", "Sport",
    "osm_furniture_baggage_belt", "osm_highway_any", "Services", "osm_section_waiting", "osm_area_gate",
    "osm_leisure_pitch", "osm_section_shopping", "osm_place_village", "osm_amenity_fuel", "osm_amenity_nightclub",
    "osm_furniture_counter", "osm_man_made", "osm_tourism_museum", "osm_area_yes", "osm_highway_trunk_link",
    "osm_railway_crossing", "osm_tourism_caravan_site", "Road", "osm_amenity_refuge", "osm_elevator",
    "osm_railway_narrow_gauge", "osm_light_traffic_signals", "osm_anchor_stairs", "osm_landuse_brownfield",
    "osm_leisure_fishing", "osm_tourism_attraction", "osm_anchor_escalator", "osm_highway_pedestrian",
    "osm_landuse_landfill", "osm_leisure_park", "osm_leisure_swimming", "Education", "osm_landuse",
    "osm_section_checkin", "Habitation", "osm_addr_housenumber_any", "osm_landuse_basin", "osm_area_shopping",
    "osm_railway_light_rail", "osm_highway_traffic_signals", "osm_amenity_bus_station", "osm_osr_door",
    "osm_furniture_fountain", "osm_natural_wood", "osm_shop_department_store", "osm_tourism_information",
    "osm_section_restricted", "osm_tourism_viewpoint", "osm_railway_funicular", "osm_waterway_river",
    "osm_railway_rail", "osm_amenity_prayer_rooms", "osm_landuse_cemetery", "osm_highway_ttrack",
    "osm_landuse_farm", "osr_forbidden", "osm_highway_toll_booth", "geo_district", "osm_amenity_car_rental",
    "osm_door_normal", "osm_furniture_plant", "osm_amenity_first_aid", "osm_highway_motorway_link",
    "osm_man_made_pipeline", "osm_traffic_signals_crossing", "osm_aeroway_helipad", "osm_aeroway_taxiway",
    "osm_place_country", "osm_shop_any", "osm_crossing", "osm_highway_tertiary", "osm_natural_water", "osm_room",
    "Public_Places", "osm_amenity_meeting_point", "osm_amenity_service_point", "osm_landuse_shipyard",
    "osm_leisure", "osm_area_air_conditioning", "osm_highway_residential", "osm_boundary_administrative",
    "osm_amenity_bar", "osm_natural", "osm_room_first_aid", "osm_section_restroom", "osm_traffic_signals_yes",
    "osm_amenity_police", "osm_amenity_taxi", "osm_anchor", "osm_place_city", "osm_cycleway", "osm_sport_tennis",
    "osm_room_stairs", "osm_tourism_hostel", "osm_historic_memorial", "osm_highway_tertiary_link",
    "osm_room_air_conditioning", "osm_amenity_college", "osm_elevator_goods", "osm_highway_road", "osm_aerialway",
    "osm_amenity", "osm_barrier_fence", "osm_military_airfield", "osm_sport_golf", "osm_landuse_allotments",
    "osm_place_suburb", "osm_leisure_water_park", "osm_military", "osm_power_line", "geo_village",
    "osm_area_foodcourt", "osm_furniture", "osm_waterway", "osm_aerialway_cable_car", "osm_area_baggage_sort",
    "osm_room_prayer", "osm_amenity_townhall", "osm_railway_subway_entrance", "Government", "osm_room_meeting",
    "osm_tourism_hotel", "osm_amenity_lounge", "osm_tourism_zoo", "osm_man_made_wastewater_plant",
    "osm_place_hamlet", "Auto", "osm_leisure_sports_centre", "osm_osr_barrier", "osm_osr_very_slow",
    "osm_area_checkin", "osm_door_void", "osm_amenity_grave_yard", "osm_highway_steps", "osm_amenity_school",
    "osm_room_corridor", "osm_area_post", "osm_railway_platform", "Transport", "osm_aeroway_apron",
    "osm_room_unknown", "osm_amenity_bank", "osm_highway_secondary", "Food_and_Drinks", "osm_floor",
    "osm_barrier_wall", "osm_osr_slow", "osm_railway", "osm_railway_tram_stop", "InCity_landuse",
    "osm_amenity_restaurant", "osm_barrier_railing", "osm_room_conference", "osm_shop_kiosk", "osm_aeroway_runway",
    "osm_landuse_recreation_ground", "osm_man_made_lighthouse", "osm_man_made_pier", "osm_stairs_spiral",
    "osm_amenity_parking", "osm_highway_service", "geo_city", "osm_highway_boulevard", "osm_leisure_playground",
    "osm_room_lobby", "osm_shop_mall", "osm_shop_supermarket", "osm_amenity_cinema", "osm_highway_byway",
    "osm_landuse_wood", "Barriers",
};

const NamedConstant& categories() {
    QUOR_Constant c = QUOR_constantGet("QUOR_GENERAL_CATEGORIES");
    const NamedConstant* record = constantRecord(c);
    EXPECT_NE(record, nullptr);
    static const NamedConstant none;
    return record == nullptr ? none : *record;
}

struct Group {
    std::string name;
    std::vector<std::string> codes;
};

// "|name=code,code|name=code..." split into its groups.
std::vector<Group> parseTable(std::string_view text) {
    std::vector<Group> groups;
    if (text.empty() || text[0] != '|') return groups;
    text.remove_prefix(1);
    while (true) {
        std::size_t bar = text.find('|');
        std::string_view part = text.substr(0, bar);
        std::size_t eq = part.find('=');
        Group g{std::string(part.substr(0, eq)), {}};
        std::string_view codes = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        while (!codes.empty()) {
            std::size_t comma = codes.find(',');
            g.codes.emplace_back(codes.substr(0, comma));
            codes = comma == std::string_view::npos ? std::string_view() : codes.substr(comma + 1);
        }
        groups.push_back(g);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return groups;
}

TEST(PublishedGroups, ValueFollowsTheGeneralConstantsBeforeIt) {
    EXPECT_EQ(categories().intValue(), 1);
    const NamedConstant* revision = constantRecord(QUOR_constantGet("QUOR_GENERAL_REVISION"));
    ASSERT_NE(revision, nullptr);
    EXPECT_EQ(revision->intValue(), 0);
    EXPECT_EQ(revision->token, categories().token);
    EXPECT_STREQ(QUOR_constantToString(QUOR_constantGet("QUOR_GENERAL_CATEGORIES")), "QUOR_GENERAL_CATEGORIES");
}

TEST(PublishedGroups, TextShape) {
    const std::string text(categories().description.c_str());
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 393);
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 1);
    EXPECT_NE(text.find("|osr_forbidden=osm_furniture osm_section_checkin|"), std::string::npos);
    EXPECT_EQ(text.rfind("|osm_door_lock=9313000|osm_section_stairs=94202100|osm_landuse_village_green=2227000|"
                         "osm_power=3532100|",
                         0),
              0u);
    std::vector<Group> groups = parseTable(text);
    ASSERT_EQ(groups.size(), 393u);
    EXPECT_EQ(groups.back().name, "Barriers");
}

TEST(PublishedGroups, GroupOrder) {
    std::vector<Group> groups = parseTable(categories().description.c_str());
    std::vector<std::string> names;
    for (const Group& g : groups) names.push_back(g.name);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kGroupOrder), std::end(kGroupOrder)));
}

// Member sets as the configuration lines write them (repeats dropped, groups expanded).
TEST(PublishedGroups, MembersOfSomeGroups) {
    const std::map<std::string, Texts> expected = {
        {"Road0", split("31011010|31011020")},
        {"Road", split("31011010|31011020|31011030|31011130|31011040|31011140|31011050|31011060|31011070|"
                       "31011071|31011080|31011081|31011090|31011091|31011100|31011110")},
        {"osm_door", split("9313000|9311000|9311200|9311100|9310000")},
        {"osr_gate", split("9313000|9311000|9311200|9311100|9310000")},
        {"osm_highway_any", split("31011150")},
        {"Paths", split("3102007|3102103|3102106|3102107|3102110|9113000")},
        {"Water_resources", split("5101000|5102000|5103000|5106000|23150445")},
        {"osm_traffic_signals", split("3504010")},
        {"Barriers", split("2351000|2352000|4102400|4203000|9321000|9322000")},
    };
    std::map<std::string, Texts> published;
    for (const Group& g : parseTable(categories().description.c_str())) {
        published[g.name] = Texts(g.codes.begin(), g.codes.end());
        EXPECT_EQ(published[g.name].size(), g.codes.size()) << g.name << " lists a code twice";
    }
    for (const auto& [name, codes] : expected) EXPECT_EQ(published[name], codes) << name;
}

}  // namespace
