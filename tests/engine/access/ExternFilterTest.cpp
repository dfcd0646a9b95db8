// The caller's filter: the type-code text, minimum sizes, copies, clearing and the print text.
#include "engine/access/ExternFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Config.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/PointText.h"

namespace {

using com::kest::quor::access::BoundingBoxRegion;
using com::kest::quor::access::DummyRegion;
using com::kest::quor::access::ExternFilter;
using com::kest::quor::access::Position;
using com::kest::quor::access::Region;
using com::kest::quor::base::Config;
using com::kest::quor::base::TypeCode;

using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

Entries entriesOf(const ExternFilter& f) {
    Entries out;
    for (const auto& r : f.typeCodes) out.push_back({r.typeCode != nullptr ? r.typeCode : "(null)", r.minimumSize});
    return out;
}

const char* code(const char* text) { return TypeCode::lookup(true, text); }

// Stored sizes by the filter's rules, worked with Python: c = trunc(m / 40034194.83063774 *
// 4294967295), halved while above 11585 (k times), stored as c * c | k << 27; degrees times
// 4294967295 / 360, truncated.
constexpr std::uint32_t k50m = 28772496;      // c = 5364, no halving
constexpr std::uint32_t k1000m = 581827937;   // c = 107282, four halvings to 6705

TEST(ExternFilter, TypeCodeTexts) {
    struct Case {
        const char* text;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"", {{"", 0}}},
        {";", {{"", 0}, {"", 0}}},
        {"31011010|", {{"31011010", 0}, {"", 0}}},
        {",31011010", {{"", 0}, {"31011010", 0}}},
        {"31011010,,31011020", {{"31011010", 0}, {"", 0}, {"31011020", 0}}},
        {"3101 1010 ( 50 )", {{"31011010", k50m}}},
        {"31011010(1000);31011020(1e3)", {{"31011010", k1000m}, {"31011020", k1000m}}},
        {"31011010(x)", {{"31011010", 0}}},
        {"31011010(50m)", {{"31011010", 0}}},
        {"31011010()", {{"31011010", 0}}},
        {"31011010(nan)", {{"31011010", 0}}},
        {"31011010(-50)", {{"31011010", 0}}},
        // Without the final ")" the whole entry is the code.
        {"31011010(50", {{"31011010(50", 0}}},
        {"31011010(50) ", {{"31011010", k50m}}},
        // Only blanks are removed: a tab stays in the code.
        {"3101\t1010", {{"3101\t1010", 0}}},
        // A duplicate is appended.
        {"31011010;31011010(50)", {{"31011010", 0}, {"31011010", k50m}}},
        // A group adds its members with the entry's size.
        {"osm_highway_motorway(50)", {{"31011010", k50m}}},
        // Defining a group adds it; the size applies to every member.
        {"qg=31011020(1000)", {{"31011020", k1000m}}},
        // Removing a group adds the text as a code.
        {"qg=", {{"qg=", 0}}},
    };
    for (const Case& c : cases) {
        ExternFilter f;
        f.addTypeCodes(c.text);
        EXPECT_EQ(entriesOf(f), c.expected) << '"' << c.text << '"';
    }
}

TEST(ExternFilter, GroupDefinitionsReachTheConfiguration) {
    ExternFilter f;
    f.addTypeCodes("g=31011010");
    EXPECT_EQ(entriesOf(f), (Entries{{"31011010", 0}}));
    const auto g = Config::parseLine("g");
    ASSERT_FALSE(g.isNull());
    EXPECT_TRUE(Config::contains(g, code("31011010")));
    // Now a group name.
    f.addTypeCodes("g(50)");
    EXPECT_EQ(entriesOf(f), (Entries{{"31011010", 0}, {"31011010", k50m}}));
    f.addTypeCodes("g=");
    EXPECT_TRUE(Config::parseLine("g").isNull());
    EXPECT_EQ(entriesOf(f).back(), (std::pair<std::string, std::uint32_t>{"g=", 0}));
    // Two members: both, in the group's member order.
    ExternFilter two;
    two.addTypeCodes("osr_space(1000)");
    const auto& members = Config::members(Config::parseLine("osr_space"));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(entriesOf(two), (Entries{{members[0], k1000m}, {members[1], k1000m}}));
}

TEST(ExternFilter, SizesInCoordinateUnits) {
    ExternFilter f;
    f.metreUnits = false;
    f.addTypeCodes("31011010(0.5);31011020(-3);31011030(1e30);31011040(0)");
    // 0.5 * 4294967295 / 360 = 5965232.35; negative sizes mean none, too large ones the largest.
    EXPECT_EQ(entriesOf(f), (Entries{{"31011010", 5965232}, {"31011020", 0}, {"31011030", 4294967295u}, {"31011040", 0}}));
}

TEST(ExternFilter, UseCoordinateUnitsTakesMetresAsDegrees) {
    ExternFilter f;
    f.addTypeCodes("31011010(50);31011020(1000);31011030");
    const std::int32_t time = f.time;
    f.useCoordinateUnits();
    // 50 m packs to 5364 units, which are 49.998849 m, taken as degrees: * 4294967295 / 360.
    // 1000 m come back as 999.98, beyond the range: the largest value.
    EXPECT_EQ(entriesOf(f), (Entries{{"31011010", 596509502}, {"31011020", 4294967295u}, {"31011030", 0}}));
    EXPECT_FALSE(f.metreUnits);
    EXPECT_EQ(f.time, time);
    f.useCoordinateUnits();
    EXPECT_EQ(entriesOf(f), (Entries{{"31011010", 596509502}, {"31011020", 4294967295u}, {"31011030", 0}}));
    // Later sizes are degrees.
    f.addTypeCode(code("31011040"), 0.5);
    EXPECT_EQ(f.typeCodes.back().minimumSize, 5965232u);
}

TEST(ExternFilter, IdsTimesAndCopies) {
    ExternFilter a;
    ExternFilter b;
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(a.time, 0);
    EXPECT_EQ(a.region, DummyRegion::shared());
    a.setRegion(BoundingBoxRegion(Position{1, 2}, Position{30, 40}));
    a.addTypeCodes("31011010(50);31011020");
    a.nameType = "x";
    a.boundaryMode = 2;
    a.directionRestriction = 3;
    a.namedCodesOnly = true;
    a.combineLines = false;
    a.nameRestriction = {7, 1, 2, 3, 4};
    EXPECT_EQ(a.time, 3);  // the region and two codes
    ExternFilter copy(a);
    EXPECT_EQ(copy.id, 3);
    EXPECT_EQ(copy.time, 1);
    EXPECT_EQ(copy.region, a.region);  // shared, not cloned
    EXPECT_EQ(entriesOf(copy), entriesOf(a));
    EXPECT_STREQ(copy.nameType, "x");
    EXPECT_EQ(copy.boundaryMode, 2);
    EXPECT_EQ(copy.directionRestriction, 3);
    EXPECT_TRUE(copy.namedCodesOnly);
    EXPECT_FALSE(copy.combineLines);
    EXPECT_EQ(copy.nameRestriction.nameType, 1u);
    EXPECT_EQ(copy.nameRestriction.mapIndex, 4);

    b = a;
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(b.time, 1);
    EXPECT_EQ(entriesOf(b), entriesOf(a));
    // Assigning a filter to itself keeps its entries and only moves time.
    ExternFilter& same = b;
    b = same;
    EXPECT_EQ(entriesOf(b), entriesOf(a));
    EXPECT_EQ(b.time, 2);
    // setRegion stores a clone.
    const BoundingBoxRegion box(Position{5, 6}, Position{7, 8});
    b.setRegion(box);
    EXPECT_NE(b.region.get(), &box);
    EXPECT_TRUE(b.region->equals(box));
}

TEST(ExternFilter, ClearAndRemove) {
    ExternFilter f;
    f.addTypeCodes("31011010;31011020(50);31011010(1000)");
    EXPECT_TRUE(f.hasTypeCode(code("31011010")));
    EXPECT_FALSE(f.hasTypeCode(code("31011030")));
    std::int32_t time = f.time;
    f.removeTypeCode(code("31011010"));
    EXPECT_EQ(entriesOf(f), (Entries{{"31011020", k50m}}));
    EXPECT_EQ(f.time, time + 1);
    f.removeTypeCode(code("31011030"));
    EXPECT_EQ(entriesOf(f), (Entries{{"31011020", k50m}}));

    f.boundaryMode = 1;
    f.directionRestriction = 0;
    f.namedCodesOnly = true;
    f.metreUnits = false;
    f.combineLines = false;
    f.nameType = "t";
    f.nameRestriction = {1, 5, 6, 7, 8};
    time = f.time;
    f.clear();
    EXPECT_TRUE(f.typeCodes.empty());
    EXPECT_GE(f.typeCodes.capacity(), 1u);
    EXPECT_EQ(f.region->kind(), Region::kDummy);
    EXPECT_NE(f.region, DummyRegion::shared());  // a fresh one
    EXPECT_EQ(f.boundaryMode, 0);
    EXPECT_EQ(f.directionRestriction, 1);
    EXPECT_FALSE(f.namedCodesOnly);
    EXPECT_TRUE(f.metreUnits);
    EXPECT_TRUE(f.combineLines);
    EXPECT_EQ(f.nameType, nullptr);
    // Only the table index switches the name restriction off.
    EXPECT_FALSE(f.nameRestrictionOn());
    EXPECT_EQ(f.nameRestriction.nameNumber, 6u);
    EXPECT_EQ(f.nameRestriction.extra, 7u);
    EXPECT_EQ(f.nameRestriction.mapIndex, 8);
    EXPECT_EQ(f.time, time + 1);
}

TEST(ExternFilter, PrintWithTheWholeGlobe) {
    ExternFilter f;
    f.addTypeCodes("31011010(50);");
    f.addTypeCode(nullptr, 0.0);
    std::ostringstream out;
    f.print(out);
    EXPECT_EQ(out.str(),
              "ExternFilter: id=1 time=3\n"
              "  region: Region(init=1), DummyRegion()\n"
              "  direction restriction: 1\n"
              "  type code restrictions: size=3 values(minSize)=31011010(49.9988), (0), (null)(0)\n"
              "\n");
}

TEST(ExternFilter, PrintAfterDegreePointsUsesSixDecimals) {
    com::kest::quor::routing::pointTextForm = 1;
    ExternFilter f;
    f.setRegion(BoundingBoxRegion(Position{0x80000000u, 0x80000000u}, Position{0xA0000000u, 0xA0000000u}));
    f.addTypeCodes("31011010(50);31011020(1000)");
    f.directionRestriction = 2;
    std::ostringstream out;
    f.print(out);
    // 0xA0000000 is 45 degrees east and 22.5 north; the degree form leaves the stream fixed with
    // six decimals, so 1000 m (packed to 107280 units) print as 999.976979.
    EXPECT_EQ(out.str(),
              "ExternFilter: id=1 time=3\n"
              "  region: Region(init=1), BoundingBoxRegion(min=deg[0.000000,0.000000], max=deg[45.000000,22.500000])\n"
              "  direction restriction: 2\n"
              "  type code restrictions: size=2 values(minSize)=31011010(49.998849), 31011020(999.976979)\n"
              "\n");
}

}  // namespace
