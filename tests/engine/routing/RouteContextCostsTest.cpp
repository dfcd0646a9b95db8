// Cost records looked up by line type and distance, the road filter and the continuation filters
// a profile builds, and when prepare applies the stored text again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RouteContextFixture.h"
#include "engine/routing/ProfileReader.h"
#include "support/MapFixture.h"

namespace com::kest::quor::routing {
namespace {

class Costs : public RouteContextTest {
protected:
    std::uint32_t a() const { return lineTypeIndexOf(code(kA)); }
    std::uint32_t b() const { return lineTypeIndexOf(code(kB)); }
    std::uint32_t c() const { return lineTypeIndexOf(code(kC)); }
};

TEST_F(Costs, TheBandOfADistance) {
    ASSERT_TRUE(context.configure("tc=41000001,v=2,r=500|tc=41000001,v=1|tc=31011020,v=7,r=500", false));
    struct Case {
        std::uint32_t index;
        double d;
        double speed;  // 0: CostRecord::none
    };
    const Case cases[] = {
        {c(), 0.0, 2.0},   {c(), 499.0, 2.0}, {c(), 500.0, 2.0}, {c(), 501.0, 1.0},
        {c(), 2e10, 1.0},  // beyond the last band: the last record
        {b(), 501.0, 7.0}, {b(), 1e30, 7.0},  // one band of 500 only
        {a(), 10.0, 0.0},  // no records
        {999, 10.0, 0.0},  // beyond the lists
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.index) + " at " + std::to_string(k.d));
        const CostRecord& r = context.costRecord(k.index, k.d);
        if (k.speed == 0.0) {
            EXPECT_EQ(&r, &CostRecord::none());
        } else {
            EXPECT_EQ(r.c, k.speed);
        }
    }
}

TEST_F(Costs, AnUnusableBandGivesNoneWithoutFallingBack) {
    ASSERT_TRUE(context.configure("tc=41000001,v=2,r=500|tc=41000001,v=0", false));
    EXPECT_EQ(context.costRecord(c(), 400.0).c, 2.0);
    EXPECT_EQ(&context.costRecord(c(), 600.0), &CostRecord::none());
}

TEST_F(Costs, TheOffroadRecordServesIndexZero) {
    ASSERT_TRUE(context.configure("offroad=0|tc=41000001,v=1", false));
    const CostRecord& r = context.costRecord(0, 5.0);
    EXPECT_EQ(&r, &context.offroadRecord);
    EXPECT_FALSE(r.isUsable());
    ASSERT_TRUE(context.configure("offroad=0.5", false));
    EXPECT_EQ(context.costRecord(0, 5.0).c, 0.5);
    EXPECT_TRUE(context.costRecord(0, 5.0).isUsable());
}

// Records in index order: A (r 1e10, l 0), B (r 1e10, l 1), C (r 500, l 0; r 1e10, l -1),
// one unusable C record in band 700. Filters appear in that order of their pairs.
TEST_F(Costs, RoadFilterAndContinuationFilters) {
    ASSERT_TRUE(context.configure("tc=41000001,v=1,l=-1|tc=41000001,v=1,r=500,l=0|tc=41000001,v=0,r=700|"
                                  "tc=31011020,v=1,l=1|tc=31011010,v=1,l=0",
                                  false));
    const char* A = code(kA);
    const char* B = code(kB);
    const char* C = code(kC);
    EXPECT_EQ(codesOf(context.roadFilter), (std::vector<const char*>{A, B, C, C}));
    struct Expected {
        std::int32_t level;
        double band;
        std::vector<const char*> codes;
    };
    const std::vector<Expected> expected = {
        {0, 1e10, {A}},
        {1, 1e10, {A, B}},
        {0, 500.0, {C}},
        {-1, 1e10, {A, B, C}},
    };
    ASSERT_EQ(context.continuationFilters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ContinuationFilter& f = *context.continuationFilters[i];
        EXPECT_EQ(f.level, expected[i].level);
        EXPECT_EQ(f.band, expected[i].band);
        EXPECT_EQ(codesOf(f), expected[i].codes);
        EXPECT_EQ(f.directionRestriction, 1u);  // every edge in both directions
        EXPECT_EQ(context.findContinuationFilter(expected[i].level, expected[i].band), &f);
    }
    EXPECT_EQ(context.findContinuationFilter(1, 500.0), nullptr);
    EXPECT_EQ(context.findContinuationFilter(0, 700.0), nullptr);
    EXPECT_EQ(&context.ensureContinuationFilter(1, 1e10), context.continuationFilters[1].get());
    EXPECT_EQ(context.continuationFilters.size(), 4u);
}

TEST_F(Costs, DuplicateRecordsOfOneCodeStayInTheRoadFilter) {
    ASSERT_TRUE(context.configure("tc=31011020,v=1,r=500|tc=31011010,v=1|tc=31011020,v=1|tc=41000001,v=0", false));
    EXPECT_EQ(codesOf(context.roadFilter), (std::vector<const char*>{code(kA), code(kB), code(kB)}));
    ASSERT_EQ(context.continuationFilters.size(), 2u);
    EXPECT_EQ(codesOf(*context.continuationFilters[0]), (std::vector<const char*>{code(kA), code(kB)}));
    EXPECT_EQ(codesOf(*context.continuationFilters[1]), (std::vector<const char*>{code(kB)}));
}

TEST_F(Costs, WithoutUsableRecordsOnlyTheUnusedCodeIsAccepted) {
    for (const char* text : {"", "tc=41000001,v=0", "tc=41009999,v=3", "offroad=2"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(context.configure(text, false));
        EXPECT_EQ(codesOf(context.roadFilter), (std::vector<const char*>{code("47110815")}));
        EXPECT_TRUE(context.continuationFilters.empty());
    }
}

TEST_F(Costs, AFailedConfigureLeavesTheFilters) {
    ASSERT_TRUE(context.configure("tc=31011010,v=1", false));
    const std::int32_t time = context.roadFilter.time;
    EXPECT_FALSE(context.configure("tc=41000001,v=1|v=x", false));
    EXPECT_EQ(codesOf(context.roadFilter), (std::vector<const char*>{code(kA)}));
    EXPECT_EQ(context.roadFilter.time, time);
    ASSERT_EQ(context.continuationFilters.size(), 1u);
    EXPECT_TRUE(context.costLists.empty());
}

TEST_F(Costs, ApplyUrTouchesOnlyRecordsWithS) {
    ASSERT_TRUE(context.configure("tc=31011010,v=1,s=3|tc=31011020,v=1|tc=41000001,v=0,s=1", false));
    context.applyUr(true);
    EXPECT_TRUE(context.costLists[a()][0].u);
    EXPECT_FALSE(context.costLists[b()][0].u);
    EXPECT_TRUE(context.costLists[c()][0].u);  // unusable records too
    context.applyUr(false);
    EXPECT_FALSE(context.costLists[a()][0].u);
}

TEST_F(Costs, PrepareAppliesTheDefaultProfileOnce) {
    context.prepare();
    EXPECT_EQ(std::string(context.profileText),
              "offroad=0.1|tc=31011010,v=1.0|tc=31011020,v=1.0|tc=31011030,v=1.0|tc=31011040,v=1.0|"
              "tc=31011050,v=1.0|tc=31011060,v=1.0|tc=31011070,v=1.0|tc=31011080,v=1.0|tc=31011090,v=1.0|"
              "tc=31011100,v=1.0|tc=31011110,v=1.0|tc=31011130,v=1.0|tc=31011140,v=1.0|");
    EXPECT_EQ(context.offroadRecord.c, 0.1);
    // Of the default's codes only A and B are line types here.
    expectRecords(context, {{.typeCode = kA}, {.typeCode = kB}});
    EXPECT_EQ(codesOf(context.roadFilter), (std::vector<const char*>{code(kA), code(kB)}));
    // The constructor's reset (1), the default's reset (2) and its 13 groups with a code, recorded
    // or not (15).
    EXPECT_EQ(context.changeCount, 15u);
    EXPECT_EQ(context.ownStamp, (RouteContext::Stamp{context.id, 15u}));
    EXPECT_EQ(context.databaseStamp, (RouteContext::Stamp{db.id(), db.changeCounter()}));
    const std::int32_t time = context.roadFilter.time;
    context.prepare();
    EXPECT_EQ(context.changeCount, 15u);
    EXPECT_EQ(context.roadFilter.time, time);
}

TEST_F(Costs, PrepareAfterConfigureAppliesTheTextOnceMore) {
    ASSERT_TRUE(context.configure("tc=41000001, v=3 | virtual=0.1", false));
    EXPECT_EQ(context.changeCount, 3u);
    context.costLists[c()][0].t = 42.0;  // marks the record: applying again makes it anew
    context.prepare();
    EXPECT_EQ(context.changeCount, 5u);
    EXPECT_EQ(std::string(context.profileText), "tc=41000001,v=3|virtual=0.10000000000000001");
    expectRecords(context, {{.typeCode = kC, .v = 3.0, .c = 3.0}});
    EXPECT_EQ(context.virtualSpeed, 0.1);
    context.prepare();
    EXPECT_EQ(context.changeCount, 5u);
}

TEST_F(Costs, AFailedConfigureMakesPrepareApplyTheDefault) {
    EXPECT_FALSE(context.configure("tc=41000001,v=3,u=maybe", false));
    context.prepare();
    EXPECT_EQ(context.profileText.substr(0, 12), "offroad=0.1|");
    expectRecords(context, {{.typeCode = kA}, {.typeCode = kB}});
}

TEST_F(Costs, CostRecordPreparesFirst) {
    EXPECT_EQ(context.costRecord(a(), 1.0).c, 1.0);  // the default profile
    EXPECT_EQ(std::string(context.profileText).substr(0, 12), "offroad=0.1|");
}

// A type code gets its line-type index when a map declares it a line type, so the profile read
// before the map opened has no record for it; the next prepare reads the text again.
class PrepareWithMaps : public velmo::testsupport::MapFixture {};

TEST_F(PrepareWithMaps, AMapDeclaringTheCodeAddsItsRecord) {
    access::Database db(0);
    RouteContext context(db);
    ASSERT_TRUE(context.configure("tc=31011010,v=2", false));
    context.prepare();
    EXPECT_TRUE(context.costLists.empty());
    EXPECT_TRUE(context.roadFilter.hasTypeCode(code("47110815")));

    auto image = velmo::testsupport::MapImage::standard({{"Public.Time.Compile", "1280448000"},
                                                         {"Block.NameFeatureIndex", "false"},
                                                         {"BB.MinX", "0"},
                                                         {"BB.MaxX", "10"},
                                                         {"BB.MinY", "0"},
                                                         {"BB.MaxY", "10"},
                                                         {"TypeCode.31011010", "0;t|LineString|"}});
    const auto placed = write(image.build());
    ASSERT_EQ(db.addMap(placed.path.c_str()), 0);
    const std::uint32_t index = lineTypeIndexOf(code("31011010"));
    ASSERT_NE(index, 0u);

    context.prepare();
    ASSERT_EQ(context.costLists.size(), index + 1u);
    ASSERT_EQ(context.costLists[index].size(), 1u);
    EXPECT_EQ(context.costLists[index][0].c, 2.0);
    EXPECT_TRUE(context.costLists[index][0].isMotorway);
    EXPECT_EQ(std::vector<const char*>{context.roadFilter.typeCodes.at(0).typeCode}, std::vector<const char*>{code("31011010")});
    EXPECT_EQ(context.roadFilter.typeCodes.size(), 1u);
    EXPECT_EQ(context.databaseStamp, (RouteContext::Stamp{db.id(), db.changeCounter()}));
    db.closeAllMaps();
}

}  // namespace
}  // namespace com::kest::quor::routing
