#pragma once
// What one profile group says about edges of one line type within one distance band.
#include <cstdint>

namespace com::kest::quor::routing {

struct CostRecord {
    double r = 0.0;  // upper bound of the distance band, metres
    double s = 0.0;  // "ur" acts on records whose s was given
    double v = -1.0;
    double c = 0.0;  // the speed: length / c + t is an edge's cost
    double t = 0.0;
    double k = 0.0;
    std::int32_t l = 0;  // level, compared unsigned
    std::int32_t m = 0;
    bool o = false;  // one-way rules apply
    bool u = true;   // turning back onto the arrival edge is allowed
    bool isMajorRoad = true;
    bool isMotorway = true;

    // A NaN speed is not usable.
    bool isUsable() const { return c > 0.0; }

    // The one record that is never usable.
    static const CostRecord& none();
};

// Motorway links, trunk and primary roads.
bool isMajorRoadCode(const char* typeCode);
bool isMotorwayCode(const char* typeCode);

}  // namespace com::kest::quor::routing
