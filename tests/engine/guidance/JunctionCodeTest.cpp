// Junction codes: the direction sectors, the placing of arms in boundary order with its moves, the
// roundabout digit and the direction taken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/TypeCode.h"
#include "engine/guidance/ManoeuvreEntry.h"

namespace com::kest::quor::guidance {
namespace {

TEST(DirectionSector, ThresholdsWorkedByHand) {
    struct Case {
        double angle;
        std::int32_t sector;
        double boundary;
    };
    // T[i] = 168.75 - 22.5 i; the boundary distance is |angle - T[i]| for the first i with
    // angle > T[i] - 11.25.
    const std::vector<Case> cases = {
        {168.75, 1, 0.0}, {11.25, 8, 0.0},    {-11.25, 9, 0.0}, {-168.75, 0, 0.0}, {180, 0, 0.0},
        {-180, 0, 0.0},   {179.99, 0, 11.24}, {0, 8, 11.25},    {45, 6, 11.25},    {90, 4, 11.25},
        {-90, 12, 11.25}, {5, 8, 6.25},       {170, 0, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(directionSector(c.angle), c.sector);
        EXPECT_NEAR(sectorBoundaryDistance(c.angle), c.boundary, 1e-9);
    }
}

JunctionArm arm(double angle, const char* code, bool against = false) {
    JunctionArm a;
    a.angle = angle;
    a.typeCode = base::TypeCode::lookup(true, code);
    a.onewayAgainst = against;
    return a;
}

TEST(JunctionCode, TableOfJunctions) {
    struct Case {
        const char* what;
        std::vector<JunctionArm> arms;  // sorted by angle
        std::int32_t leaving;
        std::int32_t kind;
        double turn;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"departure away from a junction", {}, 0, -1, 0, "-----------------8"},
        {"destination", {}, 0, -1, 180, "-----------------0"},
        {"crossroads, left",
         {arm(-90, "31011040"), arm(0, "31011040"), arm(90, "31011040"), arm(180, "31011040")},
         2, -1, 90, "E---E---E---E----4"},
        {"crossroads, right",
         {arm(-90, "31011040"), arm(0, "31011040"), arm(90, "31011040"), arm(180, "31011040")},
         0, -1, -90, "E---E---E---E----c"},
        // 5 lies nearer its sector's boundary and keeps sector 8; 0 moves right, to 9.
        {"two arms in one sector", {arm(0, "31011050"), arm(5, "31011040"), arm(180, "31011050")}, 0, -1, 0,
         "G-------EG-------9"},
        // Leaving back the way of arrival.
        {"turning back", {arm(-90, "31011050"), arm(180, "31011050")}, 1, -1, 180, "G-----------G----0"},
        {"one-way against and no class", {arm(-90, "31011050", true), arm(90, "99999999"), arm(180, "31011050", true)},
         1, -1, 90, "G---X-------X----4"},
        {"exit number 3", {arm(-90, "31011050"), arm(0, "31011050"), arm(180, "31011050")}, 1, 3, 0,
         "G-------G---G---38"},
        {"kind 12", {arm(-90, "31011050"), arm(180, "31011050")}, 0, 12, -90, "G-----------G---9c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManoeuvreEntry e;
        e.arms.assign(c.arms.begin(), c.arms.end());
        e.leavingArm = c.leaving;
        e.kind = c.kind;
        e.turn = c.turn;
        EXPECT_EQ(e.junctionCode(), c.code);
        // A built code stays.
        e.arms.clear();
        EXPECT_EQ(e.junctionCode(), c.code);
    }
}

TEST(JunctionCode, CrowdedJunctionStaysWithinItsPositions) {
    ManoeuvreEntry e;
    for (int k = 0; k < 20; ++k) e.arms.push_back(arm(-180.0 + 18.0 * k + 1.0, "31011050"));
    e.leavingArm = 7;
    const std::string code(e.junctionCode());
    ASSERT_EQ(code.size(), 18u);
    // Every position from 1 to 15 is filled; position 17 names one of the placed positions.
    for (std::size_t p = 1; p < 16; ++p) EXPECT_EQ(code[p], 'G') << p;
    EXPECT_EQ(code[16], '-');
    EXPECT_NE(std::string("0123456789abcdef").find(code[17]), std::string::npos);
}

}  // namespace
}  // namespace com::kest::quor::guidance
