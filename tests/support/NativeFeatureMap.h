#pragma once
// Small native maps for the native map-file loader, written through the road-map builder: areas
// of 99, 100 and 150 ring nodes (100, 101 and 151 points in a full walk, the start met again
// included), an area of two rings (8 and 6 nodes), a two-way and a one-way street, a point of interest with names of two name types and an "Ebene"
// name, and maps that differ only in their "Level" map-group values. The model is the builder's.
#include <cstdint>
#include <string>
#include <vector>

#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

struct NativeFeatureMap {
    static constexpr const char* kAreaCode = "3102280";
    static constexpr const char* kRoadCode = "31011050";
    static constexpr const char* kPoiCode = "9000001";
    // Ring node names of the two areas.
    static constexpr std::int32_t kSmallRing = 99;
    static constexpr std::int32_t kLargeRing = 100;
    // An area whose full walk stops before its end: its points after the first 101 come only from
    // the rectangles of the loads.
    static constexpr std::int32_t kLongRing = 150;
    // The area of two rings: outer nodes "o0" .., inner nodes "i0" ...
    static constexpr std::int32_t kOuterRing = 8;
    static constexpr std::int32_t kInnerRing = 6;

    // The standard content in one map "main".
    static RoadMapBuilder builder();
    // One map per value, named "level<i>", each holding one point of interest "L<i>"; an empty
    // value writes no "Level" group.
    static RoadMapBuilder levelMaps(const std::vector<std::string>& values);
    // "a0-a1-...": a ring of n nodes of the prefix placed on a circle.
    static std::string ring(RoadMapBuilder& b, const std::string& prefix, std::int32_t n, double east, double north,
                            double radius);
};

}  // namespace velmo::testsupport
