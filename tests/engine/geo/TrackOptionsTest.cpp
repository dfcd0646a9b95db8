#include "engine/geo/TrackOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace com::kest::quor::geo {
namespace {

using access::lonLatToEngine;
using access::Position;
using LonLat = std::pair<double, double>;

base::PropertyMap withOption(const char* key, const std::optional<std::string>& value) {
    base::PropertyMap options;
    if (value) options.set(key, *value);
    return options;
}

// Expected values follow the value grammar by hand; positions are the engine conversion of the
// written degrees.
TEST(TrackOptions, TrackValues) {
    struct Case {
        std::optional<std::string> value;
        bool ok;
        double radius;  // what the argument holds afterwards (-1 untouched)
        std::vector<LonLat> points;
    };
    const Case cases[] = {
        {"50,8.1,49.0,8.2,49.1", true, 50, {{8.1, 49.0}, {8.2, 49.1}}},
        {"50, 8.1, 49.0", true, 50, {{8.1, 49.0}}},  // white space in front of a number is read
        {"5e1,8.1,4.9e1", true, 50, {{8.1, 49.0}}},
        {"-20,-8.5,-49.25", true, -20, {{-8.5, -49.25}}},
        {"50", false, 50, {}},
        {"50,8.1", false, 50, {}},
        {"50,8.1,49.0,", false, 50, {{8.1, 49.0}}},  // points before the failure stay
        {"50,8.1,49.0,8.2", false, 50, {{8.1, 49.0}}},
        {"50 ,8.1,49.0", false, 50, {}},  // a blank before a comma ends the number
        {"50,8.1 ,49.0", false, 50, {}},
        {"50,8.1,49.0x", false, 50, {}},
        {",8.1,49.0", false, 0, {}},
        {"", false, -1, {}},
        {std::nullopt, false, -1, {}},
        {std::string("50,8.1,49\0,1", 12), false, 50, {}},  // an inner zero is not the value's end
    };
    for (const Case& c : cases) {
        const base::PropertyMap options = withOption("track", c.value);
        double radius = -1;
        com::kest::base::KVector<Position> points{Position{1, 2}};
        EXPECT_EQ(parseTrackOption(options, radius, points), c.ok) << c.value.value_or("(absent)");
        EXPECT_EQ(radius, c.radius) << c.value.value_or("(absent)");
        std::vector<Position> expected;
        for (const auto& [lon, lat] : c.points) expected.push_back(lonLatToEngine(lon, lat));
        EXPECT_EQ(std::vector<Position>(points.begin(), points.end()), expected) << c.value.value_or("(absent)");
    }
}

TEST(TrackOptions, DistanceOrderValues) {
    const Position untouched{1, 2};
    struct Case {
        std::optional<std::string> value;
        bool ok;
        std::optional<LonLat> reference;  // nullopt: left alone
        double number;                    // 7 untouched
    };
    const Case cases[] = {
        {"distance,8.1,49.0", true, LonLat{8.1, 49.0}, 7},
        {"distance 8.1,49.0,500", true, LonLat{8.1, 49.0}, 500},
        {"nearest-distance,8.1,49.0", true, LonLat{8.1, 49.0}, 7},
        {"x distance\t, ,-8.1, -49.5,5e2", true, LonLat{-8.1, -49.5}, 500},
        {"distance,8.1", false, std::nullopt, 7},
        {"distance,8.1,49.0x", false, std::nullopt, 7},
        {"dist,8.1,49.0", false, std::nullopt, 7},
        {"distance", false, std::nullopt, 7},
        {"8.1,49.0 distance , \t", false, std::nullopt, 7},
        {"distance,8.1 ,49.0", false, std::nullopt, 7},
        {"distance,8.1,49.0,", false, std::nullopt, 0},  // the number takes the reader's result
        {"distance,8.1,49.0,500,1", false, std::nullopt, 500},
        {"distance,8.1,49.0 ", false, std::nullopt, 7},
        {"", false, std::nullopt, 7},
        {std::nullopt, false, std::nullopt, 7},
    };
    for (const Case& c : cases) {
        const base::PropertyMap options = withOption("order", c.value);
        Position reference = untouched;
        double number = 7;
        EXPECT_EQ(parseDistanceOrder(options, reference, number), c.ok) << c.value.value_or("(absent)");
        const Position expected = c.reference ? lonLatToEngine(c.reference->first, c.reference->second) : untouched;
        EXPECT_EQ(reference, expected) << c.value.value_or("(absent)");
        EXPECT_EQ(number, c.number) << c.value.value_or("(absent)");
    }
}

}  // namespace
}  // namespace com::kest::quor::geo
