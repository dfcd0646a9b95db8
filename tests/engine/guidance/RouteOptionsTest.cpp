// The option text of a route description: its four modes, the keys read from the raw text, the
// number forms and the one exit.
#include "engine/guidance/RouteOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/TypeCode.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::guidance {
namespace {

struct Rule {
    std::string code;
    double speed;
    double fixedTime;
};

const double kInf = std::numeric_limits<double>::infinity();

// The 27 road type codes of an empty text, as the road filter's own test lists them.
std::vector<std::string> defaultCodes() {
    routing::RoadFilter f;
    routing::addRoadTypeCodes(f);
    std::vector<std::string> out;
    for (const auto& entry : f.typeCodes) out.emplace_back(entry.typeCode);
    return out;
}

std::vector<std::string> codesOf(const routing::RoadFilter& f) {
    std::vector<std::string> out;
    for (const auto& entry : f.typeCodes) out.emplace_back(entry.typeCode);
    return out;
}

TEST(RouteOptions, EveryModeAndKey) {
    struct Case {
        const char* text;
        std::vector<std::string> codes;  // {"*"}: the default road types
        std::vector<Rule> rules;         // in the rules' order doesn't matter: looked up by code
        bool oneway;
        const char* vehicle;  // null: the empty profile
        std::int32_t verbosity;
        const char* locale;  // null: not given
    };
    const std::vector<Case> cases = {
        {"", {"*"}, {}, false, nullptr, -1, nullptr},
        {"timesc#31011010=13.9,5", {"31011010"}, {{"31011010", 13.9, 5}}, false, nullptr, -1, nullptr},
        {"timesc#31011010=13.9;5timesc#31011020=8.3;0",
         {"31011010", "31011020"},
         {{"31011010", 13.9, 5}, {"31011020", 8.3, 0}},
         false, nullptr, -1, nullptr},
        // A later entry replaces the rule; the code is listed twice.
        {"timesc#31011010=1,2timesc#31011010=3,4", {"31011010", "31011010"}, {{"31011010", 3, 4}}, false, nullptr, -1,
         nullptr},
        // At the very end: no separator, the fixed time reads as 0.
        {"timesc#31011010=13.9", {"31011010"}, {{"31011010", 13.9, 0}}, false, nullptr, -1, nullptr},
        {"timesc#31011010=", {"31011010"}, {{"31011010", 0, 0}}, false, nullptr, -1, nullptr},
        {"timesc#31011010=5,1 o=1", {"31011010"}, {{"31011010", 5, 1}}, true, nullptr, -1, nullptr},
        {"timesc#31011010=5,1 xo=true", {"31011010"}, {{"31011010", 5, 1}}, true, nullptr, -1, nullptr},
        {"timesc#31011010=5,1 oneway=true", {"31011010"}, {{"31011010", 5, 1}}, false, nullptr, -1, nullptr},
        {"31011010(13.9);31011020", {"31011010", "31011020"}, {{"31011010", 13.9, 0}, {"31011020", 0, 0}}, false,
         nullptr, -1, nullptr},
        {"31011010(fast)", {"31011010"}, {{"31011010", 0, 0}}, false, nullptr, -1, nullptr},
        {"31011010(INFINITY)|31011020(-inf)", {"31011010", "31011020"}, {{"31011010", kInf, 0}, {"31011020", -kInf, 0}},
         false, nullptr, -1, nullptr},
        {" 3101 1010 ( 7 ) ,,", {"31011010", "", ""}, {{"31011010", 7, 0}, {"", 0, 0}}, false, nullptr, -1, nullptr},
        {"vehicle=bicycle|verbosity=3", {"vehicle=bicycle", "verbosity=3"},
         {{"vehicle=bicycle", 0, 0}, {"verbosity=3", 0, 0}}, false, "bicycle", 3, nullptr},
        {"vehicle=car|oneway=true|types=31011010,31011020(8.3)",
         {"31011010", "31011020"},
         {{"31011010", 0, 0}, {"31011020", 8.3, 0}},
         true, "car", -1, nullptr},
        {"oneway=0|types=31011010", {"31011010"}, {{"31011010", 0, 0}}, false, nullptr, -1, nullptr},
        {"oneway=yes|types=31011010", {"31011010"}, {{"31011010", 0, 0}}, false, nullptr, -1, nullptr},
        {"verbosity=0x10", {"verbosity=0x10"}, {{"verbosity=0x10", 0, 0}}, false, nullptr, 16, nullptr},
        {"verbosity=010", {"verbosity=010"}, {{"verbosity=010", 0, 0}}, false, nullptr, 8, nullptr},
        {"verbosity=-5", {"verbosity=-5"}, {{"verbosity=-5", 0, 0}}, false, nullptr, -5, nullptr},
        {"verbosity=", {"verbosity="}, {{"verbosity=", 0, 0}}, false, nullptr, -1, nullptr},
        {"verbosity=x", {"verbosity=x"}, {{"verbosity=x", 0, 0}}, false, nullptr, -1, nullptr},
        {"locale= \tde_DE|vehicle=feet", {"locale=de_DE", "vehicle=feet"},
         {{"locale=de_DE", 0, 0}, {"vehicle=feet", 0, 0}}, false, "feet", -1, "de_DE"},
        // First occurrence of the key; a missing "=" leaves the default.
        {"vehicle;vehicle=car", {"vehicle", "vehicle=car"}, {{"vehicle", 0, 0}, {"vehicle=car", 0, 0}}, false, "car", -1,
         nullptr},
        {"locale", {"locale"}, {{"locale", 0, 0}}, false, nullptr, -1, nullptr},
        {"31011010(nan)", {"31011010"}, {{"31011010", std::nan(""), 0}}, false, nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        routing::RoadFilter filter;
        RouteOptions options;
        readRouteOptions(c.text, filter, options);
        EXPECT_EQ(codesOf(filter), c.codes == std::vector<std::string>{"*"} ? defaultCodes() : c.codes);
        std::size_t distinct = 0;
        for (const Rule& r : c.rules) {
            const char* code = base::TypeCode::lookup(false, r.code.c_str(), static_cast<std::uint32_t>(r.code.size()));
            ASSERT_NE(code, nullptr) << r.code;
            const auto found = options.rules.find(code);
            ASSERT_NE(found, options.rules.end()) << r.code;
            if (std::isnan(r.speed)) {
                EXPECT_TRUE(std::isnan(found->second.speed));
            } else {
                EXPECT_DOUBLE_EQ(found->second.speed, r.speed) << r.code;
            }
            EXPECT_DOUBLE_EQ(found->second.fixedTime, r.fixedTime) << r.code;
            ++distinct;
        }
        EXPECT_EQ(options.rules.size(), distinct);
        EXPECT_EQ(options.oneway, c.oneway);
        EXPECT_EQ(options.vehicle, base::Vehicle::byName(c.vehicle != nullptr ? c.vehicle : ""));
        EXPECT_EQ(options.verbosity, c.verbosity);
        EXPECT_EQ(options.localeGiven, c.locale != nullptr);
        if (c.locale != nullptr) {
            EXPECT_EQ(options.locale, c.locale);
        }
    }
}

TEST(RouteOptions, NullTextIsTheEmptyText) {
    routing::RoadFilter filter;
    RouteOptions options;
    readRouteOptions(nullptr, filter, options);
    EXPECT_EQ(codesOf(filter), defaultCodes());
    EXPECT_EQ(options.vehicle->table, nullptr);
}

TEST(TravelTime, OnlyPositiveSpeedsCount) {
    TravelTimeRules rules;
    const char* motorway = base::TypeCode::lookup(true, "31011010");
    const char* ramp = base::TypeCode::lookup(true, "31011020");
    const char* none = base::TypeCode::lookup(true, "31011030");
    const char* nan = base::TypeCode::lookup(true, "31011040");
    rules[motorway] = {13.9, 5};
    rules[ramp] = {0, 7};
    rules[nan] = {std::nan(""), 7};
    EXPECT_DOUBLE_EQ(travelTime(rules, motorway, 139), 15.0);
    EXPECT_DOUBLE_EQ(travelTime(rules, ramp, 139), 0.0);
    EXPECT_DOUBLE_EQ(travelTime(rules, none, 139), 0.0);
    EXPECT_DOUBLE_EQ(travelTime(rules, nan, 139), 0.0);
}

TEST(RouteOptionsDeathTest, TimeEntryWithoutEqualsEndsTheProcessWithCode3) {
    EXPECT_EXIT(
        {
            routing::RoadFilter filter;
            RouteOptions options;
            readRouteOptions("timesc#31011010", filter, options);
        },
        ::testing::ExitedWithCode(3), "^$");
}

}  // namespace
}  // namespace com::kest::quor::guidance
