#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Config.h"
#include "engine/base/ConfigDefaults.h"
#include "engine/base/TypeCode.h"
#include "MemberText.h"

namespace com::kest::quor::base {
namespace {

using groups_test::split;
using groups_test::Texts;

TypeCodeGroup group(const char* name) {
    Config::ensureDefaults();
    return TypeCodeGroup(typeCodeGroupPool().find(name));
}

Texts memberTexts(const TypeCodeGroup& g) {
    Texts texts;
    for (const char* code : Config::members(g)) texts.insert(code);
    return texts;
}

struct RawLine {
    std::string name;
    std::vector<std::string> items;
};

// The built-in lines split by their fixed form "name = a|b|c" (or "name =").
std::vector<RawLine> rawLines() {
    detail::DefaultLines table = detail::defaultConfigLines();
    std::vector<RawLine> out;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        std::string_view line = table.lines[i];
        RawLine raw;
        std::size_t eq = line.find(" =");
        raw.name = std::string(line.substr(0, eq));
        std::string_view rest = line.substr(eq + 2);
        if (!rest.empty()) {
            rest.remove_prefix(1);
            while (true) {
                std::size_t bar = rest.find('|');
                raw.items.emplace_back(rest.substr(0, bar));
                if (bar == std::string_view::npos) break;
                rest.remove_prefix(bar + 1);
            }
        }
        out.push_back(raw);
    }
    return out;
}

bool digitsOnly(const std::string& s) {
    return !s.empty() && s[0] != '0' && s.find_first_not_of("0123456789") == std::string::npos;
}

TEST(DefaultLines, LineFigures) {
    std::vector<RawLine> lines = rawLines();
    ASSERT_EQ(lines.size(), 399u);
    int seven = 0;
    int eight = 0;
    int repeating = 0;
    std::vector<int> emptyLines;
    std::set<std::string> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RawLine& l = lines[i];
        EXPECT_TRUE(names.insert(l.name).second) << l.name << " on two lines";
        if (l.items.empty()) emptyLines.push_back(static_cast<int>(i + 1));
        for (const std::string& item : l.items) {
            if (digitsOnly(item) && item.size() == 7) ++seven;
            if (digitsOnly(item) && item.size() == 8) ++eight;
        }
        if (std::set<std::string>(l.items.begin(), l.items.end()).size() != l.items.size()) ++repeating;
    }
    EXPECT_EQ(seven, 582);
    EXPECT_EQ(eight, 506);
    EXPECT_EQ(repeating, 31);
    EXPECT_EQ(emptyLines, (std::vector<int>{380, 387, 388, 390, 391, 394}));
    EXPECT_EQ(lines[12].name, "osm_addr_housenumber_any");
    EXPECT_EQ(lines[324].name, "osm_waterway_stream");
    EXPECT_EQ(std::string(detail::defaultConfigLines().lines[368]), "osr_forbidden = osm_furniture osm_section_checkin");
}

// The key lines 326 to 362 with their items and distinct codes, copied from the rule that
// describes them.
TEST(DefaultLines, KeyLines) {
    struct Key {
        const char* key;
        std::size_t items;
        std::size_t distinct;
    };
    const Key keys[] = {
        {"aerialway", 3, 3},    {"aeroway", 9, 9},         {"amenity", 75, 68},     {"anchor", 4, 4},
        {"area", 30, 25},       {"barrier", 11, 9},        {"boundary", 9, 8},      {"crossing", 1, 1},
        {"cycleway", 1, 1},     {"door", 5, 5},            {"elevator", 3, 3},      {"enforcement", 1, 1},
        {"escalator", 2, 2},    {"floor", 1, 1},           {"furniture", 8, 8},     {"highway", 39, 29},
        {"historic", 4, 3},     {"junction", 1, 1},        {"landuse", 21, 16},     {"leisure", 24, 22},
        {"light", 1, 1},        {"man_made", 6, 6},        {"military", 5, 5},      {"natural", 8, 8},
        {"osr", 5, 5},          {"place", 10, 10},         {"power", 1, 1},         {"railway", 13, 12},
        {"room", 18, 17},       {"route", 3, 3},           {"section", 19, 19},     {"shop", 10, 10},
        {"sport", 4, 4},        {"stairs", 3, 3},          {"tourism", 14, 12},     {"traffic_signals", 2, 1},
        {"waterway", 7, 5},
    };
    std::vector<RawLine> lines = rawLines();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const RawLine& l = lines[325 + i];
        EXPECT_EQ(l.name, std::string("osm_") + keys[i].key);
        EXPECT_EQ(l.items.size(), keys[i].items) << l.name;
        EXPECT_EQ(std::set<std::string>(l.items.begin(), l.items.end()).size(), keys[i].distinct) << l.name;
    }
    EXPECT_EQ(std::string(detail::defaultConfigLines().lines[325]), "osm_aerialway = 3202001|3202003|3202004");
    EXPECT_EQ(std::string(detail::defaultConfigLines().lines[360]), "osm_traffic_signals = 3504010|3504010");
    EXPECT_EQ(std::string(detail::defaultConfigLines().lines[361]),
              "osm_waterway = 5102000|5103000|2323000|5103000|5106000|5101000|5103000");
}

TEST(DefaultGroups, CountAndEmptyLines) {
    std::size_t n = 0;
    std::set<std::string> names;
    for (auto it = Config::begin(); it != Config::end(); ++it, ++n) names.insert((*it).name());
    EXPECT_EQ(n, 393u);
    for (const char* empty : {"Power", "Buildings", "Shelters", "Commercial", "Industrial", "Other_Man_Made"}) {
        EXPECT_EQ(names.count(empty), 0u) << empty;
        EXPECT_TRUE(group(empty).isNull()) << empty;
    }
}

TEST(DefaultGroups, DistinctCodes) {
    std::set<const char*> codes;
    for (auto it = Config::begin(); it != Config::end(); ++it) {
        for (const char* c : Config::members(*it)) codes.insert(c);
    }
    EXPECT_EQ(codes.size(), 369u);
    std::vector<std::string> nonDigit;
    for (const char* c : codes) {
        if (!digitsOnly(c)) nonDigit.emplace_back(c);
    }
    EXPECT_EQ(nonDigit, (std::vector<std::string>{"osm_furniture osm_section_checkin"}));
}

TEST(DefaultGroups, EdgeCases) {
    EXPECT_EQ(Config::members(group("Road")).size(), 16u);
    EXPECT_EQ(Config::members(group("Roads")).size(), 16u);
    EXPECT_EQ(Config::members(group("geo_settlement")).size(), 15u);
    EXPECT_EQ(Config::members(group("osr_border")).size(), 9u);
    EXPECT_EQ(memberTexts(group("osr_border")), memberTexts(group("osm_barrier")));
    EXPECT_EQ(Config::members(group("osr_gate")).size(), 5u);
    EXPECT_EQ(memberTexts(group("osr_gate")), memberTexts(group("osm_door")));

    EXPECT_EQ(memberTexts(group("osm_highway_any")), (Texts{"31011150"}));
    const char* any = TypeCode::lookup(false, "31011150");
    EXPECT_FALSE(Config::contains(group("osm_highway"), any));

    EXPECT_EQ(memberTexts(group("osr_forbidden")), (Texts{"osm_furniture osm_section_checkin"}));
    EXPECT_FALSE(Config::contains(group("osr_forbidden"), TypeCode::lookup(false, "9610000")));
    EXPECT_TRUE(Config::contains(group("osm_furniture"), TypeCode::lookup(false, "9610000")));

    Texts traffic{"3640000"};
    for (int code = 3640100; code <= 3641050; code += 50) traffic.insert(std::to_string(code));
    EXPECT_EQ(traffic.size(), 21u);
    EXPECT_EQ(memberTexts(group("kest_traffic_info")), traffic);

    Texts road;
    for (const char* r : {"Road0", "Road1", "Road2", "Road3", "Road4", "Road5", "Road6", "Road7", "Road8"}) {
        Texts part = memberTexts(group(r));
        road.insert(part.begin(), part.end());
    }
    EXPECT_EQ(memberTexts(group("Road")), road);
    // Expanded at definition time: redefining a part leaves the union alone.
    Config::parseLine("Road0 = 99999999");
    EXPECT_EQ(memberTexts(group("Road")), road);
    EXPECT_EQ(memberTexts(group("Road0")), (Texts{"99999999"}));
}

// Member sets as the configuration lines write them (repeats dropped).
TEST(DefaultGroups, MembersOfSomeLines) {
    struct Expected {
        const char* name;
        const char* items;
    };
    const Expected lines[] = {
        {"TimeZone", "7900000"},
        {"Road5", "31011070|31011071"},
        {"osm_amenity_grave_yard", "2213000|23150550|23150551|23150552|23150553|23150555"},
        {"osm_area_yes", "2116000|71010100|71010200|71010300|71010400"},
        {"osm_osr", "3102210|3102220|3102230|3102240|3102250"},
        {"osr_way", "3102210|3102220|3102230|3102240|3102250|3102260|3102270"},
        {"osr_space", "3102280|3102290"},
        {"geo_settlement",
         "71010810|71010881|71010820|71010882|71010883|71010884|71010830|71010885|71010925|71010840|71010850|"
         "71010860|71010870|71010890|71010900"},
        {"Roads",
         "3102102|3103040|3103090|3504010|31011010|31011020|31011030|31011040|31011050|31011060|31011080|31011090|"
         "31011091|31011100|31011130|31011140"},
        {"Barriers", "2351000|2352000|4102400|4203000|9321000|9322000"},
    };
    for (const Expected& e : lines) {
        EXPECT_EQ(memberTexts(group(e.name)), split(e.items)) << e.name;
    }
}

// Each key group holds the codes of the single-value groups named after it, but for three rules.
TEST(DefaultGroups, KeyGroupsAreUnionsOfTheirValues) {
    const char* const keys[] = {
        "osm_aerialway", "osm_aeroway",  "osm_amenity",  "osm_anchor",   "osm_area",     "osm_barrier",
        "osm_boundary",  "osm_crossing", "osm_cycleway", "osm_door",     "osm_elevator", "osm_enforcement",
        "osm_escalator", "osm_floor",    "osm_furniture", "osm_highway", "osm_historic", "osm_junction",
        "osm_landuse",   "osm_leisure",  "osm_light",    "osm_man_made", "osm_military", "osm_natural",
        "osm_osr",       "osm_place",    "osm_power",    "osm_railway",  "osm_room",     "osm_route",
        "osm_section",   "osm_shop",     "osm_sport",    "osm_stairs",   "osm_tourism",  "osm_traffic_signals",
        "osm_waterway",
    };
    std::map<std::string, Texts> unions;
    for (auto it = Config::begin(); it != Config::end(); ++it) {
        std::string name = (*it).name();
        for (const char* key : keys) {
            std::string prefix = std::string(key) + "_";
            if (name.compare(0, prefix.size(), prefix) == 0) {
                Texts part = memberTexts(*it);
                unions[key].insert(part.begin(), part.end());
            }
        }
    }
    unions["osm_highway"].erase("31011150");
    unions["osm_shop"].erase("2176000");
    EXPECT_EQ(unions["osm_osr"].size(), 9u);  // the five speeds, door, barrier and the two of space
    unions["osm_osr"] = split("3102210|3102220|3102230|3102240|3102250");
    for (const char* key : keys) EXPECT_EQ(memberTexts(group(key)), unions[key]) << key;
}

}  // namespace
}  // namespace com::kest::quor::base
