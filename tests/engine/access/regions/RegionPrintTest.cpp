#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/access/Region.h"
#include "engine/routing/PointText.h"

namespace {

using namespace com::kest::quor::access;
using com::kest::quor::routing::pointTextForm;
using com::kest::quor::routing::pointToText;

std::string printed(const Region& r) {
    std::ostringstream out;
    r.print(out);
    return out.str();
}

std::string pointText(const Position& p, std::int32_t form) {
    std::ostringstream out;
    pointToText(p, out, form);
    return out.str();
}

TEST(RegionPrint, EveryKindInTheRawForm) {
    ASSERT_EQ(pointTextForm, 0);
    UnionRegion u;
    u.add(BoundingBoxRegion(Position{1, 2}, Position{3, 4}));
    u.add(PointRegion(Position{10, 11}));
    const struct {
        const Region& region;
        const char* text;
    } cases[] = {
        {BoundingBoxRegion(), "Region(init=0), BoundingBoxRegion(min=invalid, max=invalid)"},
        {DummyRegion::instance(), "Region(init=1), DummyRegion()"},
        {BoundingBoxRegion(Position{1, 2}, Position{3, 4}), "Region(init=1), BoundingBoxRegion(min=kvdf[1,2], max=kvdf[3,4])"},
        {SphereRegion(Position{5, 6}, 250.0), "Region(init=1), SphereRegion(center=kvdf[5,6], radius=250)"},
        {CrossRegion(Position{7, 8}, 9), "Region(init=1), CrossRegion(center=kvdf[7,8], width=9)"},
        {PointRegion(Position{10, 11}), "Region(init=1), PointRegion(point=kvdf[10,11])"},
        {PointRegion(Position::invalid, false), "Region(init=0), PointRegion(point=invalid)"},
        {UnionRegion(), "Region(init=0), UnionRegion:\nBB:\nRegion(init=0), BoundingBoxRegion(min=invalid, max=invalid)"},
        {u,
         "Region(init=1), UnionRegion:\n"
         "  0: Region(init=1), BoundingBoxRegion(min=kvdf[1,2], max=kvdf[3,4])\n"
         "  1: Region(init=1), PointRegion(point=kvdf[10,11])\n"
         "BB:\n"
         "Region(init=1), BoundingBoxRegion(min=kvdf[1,2], max=kvdf[10,11])"},
    };
    for (const auto& c : cases) EXPECT_EQ(printed(c.region), c.text);
}

TEST(RegionPrint, DegreeFormLeavesSixDecimalsForTheRadius) {
    pointTextForm = 1;
    EXPECT_EQ(printed(SphereRegion(Position{0x80000000u, 0x80000000u}, 250.0)),
              "Region(init=1), SphereRegion(center=deg[0.000000,0.000000], radius=250.000000)");
}

TEST(PointText, FormsAndInvalid) {
    const Position half{2147483648u, 2147483648u};
    EXPECT_EQ(pointText({0, 0}, 1), "deg[-180.000000,-90.000000]");
    EXPECT_EQ(pointText({0, 0}, 3), "-90.000000,-180.000000");
    EXPECT_EQ(pointText(half, 1), "deg[0.000000,0.000000]");
    EXPECT_EQ(pointText(half, 0), "kvdf[2147483648,2147483648]");
    EXPECT_EQ(pointText({0xFFFFFFFFu, 0xFFFFFFFFu}, 0), "kvdf[4294967295,4294967295]");
    EXPECT_EQ(pointText({1, 0x80000001u}, 2),
              "\nx = 0000 0000 0000 0000 0000 0000 0000 0001\ny = 1000 0000 0000 0000 0000 0000 0000 0001");
    EXPECT_EQ(pointText({1, 1}, 4), "wr32-3");
    EXPECT_EQ(pointText({65536, 0}, 4), "wr32-0");
    EXPECT_EQ(pointText({0xFFFF, 0}, 4), "wr32-1431655765");  // 0x55555555
    EXPECT_EQ(pointText({0, 0xFFFF}, 4), "wr32-2863311530");  // 0xAAAAAAAA
    // 90 degrees of longitude east of the meridian: x = 3 * 2^30.
    EXPECT_EQ(pointText({0xC0000000u, 0x40000000u}, 1), "deg[90.000000,-45.000000]");
    EXPECT_EQ(pointText(half, 5), "");
    EXPECT_EQ(pointText(half, -1), "");
    for (std::int32_t form = 0; form <= 5; ++form) EXPECT_EQ(pointText(Position::invalid, form), "invalid");
}

TEST(PointText, RawFormAfterTheDegreeFormKeepsIntegersWhole) {
    std::ostringstream out;
    pointToText({0, 0}, out, 1);
    pointToText({12, 34}, out, 0);
    out << " " << 250.0;
    EXPECT_EQ(out.str(), "deg[-180.000000,-90.000000]kvdf[12,34] 250.000000");
}

}  // namespace
