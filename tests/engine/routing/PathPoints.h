#pragma once
// Comparing the points a path hands out with the road-map builder's model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/access/Position.h"
#include "support/TileWriter.h"

namespace com::kest::quor::routing {

inline access::Position at(const velmo::testsupport::TilePoint& p) { return {p.x, p.y}; }

// Cut points come from the nearest-point search, which settles within one unit of the exact foot
// point; every other point is a stored one and matches exactly.
inline ::testing::AssertionResult samePoints(const std::vector<access::Position>& actual, const std::vector<access::Position>& expected) {
    auto text = [](const std::vector<access::Position>& v) {
        std::string s;
        for (const access::Position& p : v) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        return s;
    };
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        same = access::maxAxisDistance(actual[i], expected[i]) <= 1;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text(actual) << " instead of " << text(expected);
}

}  // namespace com::kest::quor::routing
