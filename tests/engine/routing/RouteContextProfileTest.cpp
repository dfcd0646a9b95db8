// Profile texts applied to a route context: the result, the stored text, the global values and
// the records per type code and band, every value written by hand from the profile rules.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "RouteContextFixture.h"
#include "engine/routing/ProfileReader.h"

namespace com::kest::quor::routing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Globals {
    double offroad = 1e10;  // v and c of the offroad record
    double smax = 1e10;
    double timeout = -1.0;
    double virtualSpeed = -1.0;
    double alternativePenalty = 2.0;
    double maxSpeed = 0.0;
};

struct ProfileCase {
    const char* name;
    const char* text;
    bool result;
    const char* stored;
    Globals globals;
    std::vector<ExpectedRecord> records;
};

const ProfileCase kCases[] = {
    {"empty", "", true, "", {}, {}},
    {"blanks only", " \t\n  \n", true, "", {}, {}},
    {"virtual -1 and timeout 0 leave their separator", "virtual=-1|timeout=0", true, "|",
     {.timeout = 0.0}, {}},
    {"meaningful virtual and timeout are rewritten", "virtual=.1,timeout=5.0e0", true,
     "virtual=0.10000000000000001,timeout=5", {.timeout = 5.0, .virtualSpeed = 0.1}, {}},
    {"the key word inside another item stays", "o=yvirtual=1,virtual=-1", true, "o=yvirtual=1,", {}, {}},
    {"a longer key that begins with the word stays", "virtualx=2|virtual=3|xtimeout=2,timeout=5", true,
     "virtualx=2|virtual=3|xtimeout=2,timeout=5", {.timeout = 5.0, .virtualSpeed = 3.0}, {}},
    {"tc without v", "tc=41000001", true, "tc=41000001", {}, {}},
    {"v 0 is an unusable record", "tc=41000001,v=0", true, "tc=41000001,v=0", {},
     {{.typeCode = "41000001", .v = 0.0, .c = 0.0}}},
    {"c given", "tc=41000001,v=1,c=3", true, "tc=41000001,v=1,c=3", {.maxSpeed = 3.0},
     {{.typeCode = "41000001", .v = 1.0, .c = 3.0}}},
    {"c of 1e10 counts as not given", "tc=41000001,v=1,c=1e10", true, "tc=41000001,v=1,c=1e10", {.maxSpeed = 1.0},
     {{.typeCode = "41000001"}}},
    {"a letter for l", "offroad=3|tc=41000001,v=1,l=x", false, "", {}, {}},
    {"a word for o", "tc=41000001,v=1|tc=31011010,v=1,o=yes", false, "", {}, {}},
    {"ignored items", "||tc=41000001,v=2,c=,=,x=abc,t=1=2,v,r=500,=9||", true,
     "||tc=41000001,v=2,c=,=,x=abc,t=1=2,v,r=500,=9||", {.maxSpeed = 2.0},
     {{.typeCode = "41000001", .r = 500.0, .v = 2.0, .c = 2.0}}},
    {"a letter for smax", "smax=x", false, "", {}, {}},
    {"ur after the group", "tc=31011010,v=1,s=5|tc=31011020,v=1|ur=true", true, "tc=31011010,v=1,s=5|tc=31011020,v=1|ur=true",
     {.maxSpeed = 1.0}, {{.typeCode = "31011010", .s = 5.0, .u = true}, {.typeCode = "31011020"}}},
    {"ur before the group", "ur=1|tc=31011010,v=1,s=5,u=false", true, "ur=1|tc=31011010,v=1,s=5,u=false",
     {.maxSpeed = 1.0}, {{.typeCode = "31011010", .s = 5.0}}},
    {"ur false in a later group", "tc=31011010,v=1,s=5,u=1|tc=41000001,v=1,u=true|ur=false", true,
     "tc=31011010,v=1,s=5,u=1|tc=41000001,v=1,u=true|ur=false", {.maxSpeed = 1.0},
     {{.typeCode = "31011010", .s = 5.0}, {.typeCode = "41000001", .u = true}}},
    {"carriage return after a number", "tc=41000001,v=1\r", false, "", {}, {}},
    {"carriage return is not a blank", "offroad=\r2", false, "", {}, {}},
    {"blanks around separators", " tc = 41000001 ,\tv = 1 ,\nr = 500 | ", true, "tc=41000001,v=1,r=500|",
     {.maxSpeed = 1.0}, {{.typeCode = "41000001", .r = 500.0}}},
    {"every global", "offroad=+5,smax=7,alternative-penalty=3.5", true, "offroad=+5,smax=7,alternative-penalty=3.5",
     {.offroad = 5.0, .smax = 7.0, .alternativePenalty = 3.5}, {}},
    {"negative zero", "offroad=-0", true, "offroad=-0", {.offroad = -0.0}, {}},
    {"too large", "offroad=1e400", false, "", {}, {}},
    {"too small becomes zero", "offroad=1e-400", true, "offroad=1e-400", {.offroad = 0.0}, {}},
    {"infinity", "offroad=inf", true, "offroad=inf", {.offroad = kInf}, {}},
    {"not a number", "offroad=NaN(x)", true, "offroad=NaN(x)", {.offroad = kNaN}, {}},
    {"a NaN v applies no group", "tc=41000001,v=nan", true, "tc=41000001,v=nan", {}, {}},
    {"l of 4294967295", "tc=41000001,v=1,l=4294967295", true, "tc=41000001,v=1,l=4294967295", {.maxSpeed = 1.0},
     {{.typeCode = "41000001", .l = -1}}},
    {"l of 4294967296", "tc=41000001,v=1,l=4294967296", false, "", {}, {}},
    {"o of 2", "tc=41000001,v=1,o=2", true, "tc=41000001,v=1,o=2", {.maxSpeed = 1.0},
     {{.typeCode = "41000001", .o = true}}},
    {"every group key", "tc=31011020,r=700,s=3,v=4,c=5,t=6,k=7,l=8,m=-9,o=true,u=1", true,
     "tc=31011020,r=700,s=3,v=4,c=5,t=6,k=7,l=8,m=-9,o=true,u=1", {.maxSpeed = 5.0},
     {{.typeCode = "31011020", .r = 700.0, .s = 3.0, .v = 4.0, .c = 5.0, .t = 6.0, .k = 7.0, .l = 8, .m = -9, .o = true, .u = true}}},
    {"a later value in one group wins", "tc=31011010,v=1,v=2,tc=41000001", true, "tc=31011010,v=1,v=2,tc=41000001",
     {.maxSpeed = 2.0}, {{.typeCode = "41000001", .v = 2.0, .c = 2.0}}},
    {"bands in order", "tc=41000001,v=1|tc=41000001,v=2,r=500|tc=41000001,v=3,r=700", true,
     "tc=41000001,v=1|tc=41000001,v=2,r=500|tc=41000001,v=3,r=700", {.maxSpeed = 3.0},
     {{.typeCode = "41000001", .r = 500.0, .v = 2.0, .c = 2.0},
      {.typeCode = "41000001", .r = 700.0, .v = 3.0, .c = 3.0},
      {.typeCode = "41000001"}}},
    {"the same band replaces every field, maxSpeed keeps the greater",
     "tc=31011020,v=5,t=1,o=1|tc=31011020,v=2", true, "tc=31011020,v=5,t=1,o=1|tc=31011020,v=2",
     {.maxSpeed = 5.0}, {{.typeCode = "31011020", .v = 2.0, .c = 2.0}}},
    {"records in line-type order", "tc=41000001,v=1|tc=31011020,v=1|tc=31011010,v=1", true,
     "tc=41000001,v=1|tc=31011020,v=1|tc=31011010,v=1", {.maxSpeed = 1.0},
     {{.typeCode = "31011010"}, {.typeCode = "31011020"}, {.typeCode = "41000001"}}},
    {"a code that is no line type", "tc=41009999,v=4", true, "tc=41009999,v=4", {}, {}},
};

class ProfileTable : public RouteContextTest {};

TEST_F(ProfileTable, Configure) {
    for (const ProfileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RouteContext ctx(db);
        EXPECT_EQ(ctx.configure(c.text, false), c.result);
        EXPECT_EQ(std::string(ctx.profileText), c.stored);
        EXPECT_TRUE(sameDouble(ctx.offroadRecord.v, c.globals.offroad)) << ctx.offroadRecord.v;
        EXPECT_TRUE(sameDouble(ctx.offroadRecord.c, c.globals.offroad)) << ctx.offroadRecord.c;
        EXPECT_EQ(ctx.offroadRecord.t, 0.0);
        EXPECT_TRUE(sameDouble(ctx.smax, c.globals.smax));
        EXPECT_TRUE(sameDouble(ctx.timeout, c.globals.timeout));
        EXPECT_TRUE(sameDouble(ctx.virtualSpeed, c.globals.virtualSpeed));
        EXPECT_TRUE(sameDouble(ctx.alternativePenalty, c.globals.alternativePenalty));
        EXPECT_TRUE(sameDouble(ctx.maxSpeed, c.globals.maxSpeed));
        expectRecords(ctx, c.records);
    }
}

TEST_F(ProfileTable, AppendAddsAGroupSeparatorOnlyWhenMissing) {
    for (const char* first : {"tc=31011010,v=1", "tc=31011010,v=1|"}) {
        SCOPED_TRACE(first);
        RouteContext ctx(db);
        ASSERT_TRUE(ctx.configure(first, false));
        ASSERT_TRUE(ctx.configure(" tc=41000001, v=2", true));
        EXPECT_EQ(std::string(ctx.profileText), "tc=31011010,v=1|tc=41000001,v=2");
        ASSERT_EQ(ctx.costLists.size(), lineTypeIndexOf(code(kC)) + 1u);
        EXPECT_EQ(ctx.costLists[lineTypeIndexOf(code(kA))].size(), 1u);
        EXPECT_EQ(ctx.costLists[lineTypeIndexOf(code(kC))].size(), 1u);
        EXPECT_EQ(ctx.maxSpeed, 2.0);
    }
}

TEST_F(ProfileTable, AppendToNothingStoresTheTextAlone) {
    ASSERT_TRUE(context.configure("tc=41000001,v=2", true));
    EXPECT_EQ(std::string(context.profileText), "tc=41000001,v=2");
}

TEST_F(ProfileTable, AFailedAppendDropsTheEarlierProfile) {
    ASSERT_TRUE(context.configure("tc=31011010,v=1,s=2", false));
    EXPECT_FALSE(context.configure("tc=41000001,v=1,m=1.5", true));
    EXPECT_TRUE(context.profileText.empty());
    EXPECT_TRUE(context.costLists.empty());
    EXPECT_EQ(context.maxSpeed, 0.0);
}

TEST_F(ProfileTable, AppendEditsTheFirstOccurrenceOfTheKeyWord) {
    ASSERT_TRUE(context.configure("virtual=3,tc=41000001,v=1", false));
    ASSERT_TRUE(context.configure("virtual=4", true));
    EXPECT_EQ(std::string(context.profileText), "virtual=4,tc=41000001,v=1|virtual=4");
    EXPECT_EQ(context.virtualSpeed, 4.0);
    ASSERT_TRUE(context.configure("virtual=-1", true));
    EXPECT_EQ(std::string(context.profileText), ",tc=41000001,v=1|virtual=4|virtual=-1");
    EXPECT_EQ(context.virtualSpeed, -1.0);
}

// The stored text must stay valid for the next prepare, which applies it again.
TEST_F(ProfileTable, PrepareKeepsAProfileWhoseItemsHoldTheKeyWords) {
    ASSERT_TRUE(context.configure("tc=41000001,v=2|o=yvirtual=1,virtual=-1,xtimeout=1", false));
    context.prepare();
    EXPECT_EQ(std::string(context.profileText), "tc=41000001,v=2|o=yvirtual=1,,xtimeout=1");
    expectRecords(context, {{.typeCode = "41000001", .v = 2.0, .c = 2.0}});
    EXPECT_EQ(context.virtualSpeed, -1.0);
}

TEST_F(ProfileTable, ChangeCountRisesByResetAndByEveryRecordedGroup) {
    EXPECT_EQ(context.changeCount, 1u);  // the constructor's reset
    ASSERT_TRUE(context.configure("tc=31011010,v=1|tc=41009999,v=1|tc=41000001|tc=41000001,v=-1", false));
    EXPECT_EQ(context.changeCount, 4u);  // reset, then the two groups with tc and v >= 0
    EXPECT_FALSE(context.configure("r=x", true));
    EXPECT_EQ(context.changeCount, 5u);
}

TEST_F(ProfileTable, ContextIdsCountFromOne) {
    EXPECT_EQ(context.id, 1u);
    RouteContext second(db);
    EXPECT_EQ(second.id, 2u);
}

TEST_F(ProfileTable, ConstructedAndResetRecords) {
    const CostRecord fresh;
    const CostRecord* records[] = {&fresh, &CostRecord::none()};
    for (const CostRecord* r : records) {
        EXPECT_EQ(r->v, -1.0);
        EXPECT_EQ(r->c, 0.0);
        EXPECT_EQ(r->r, 0.0);
        EXPECT_EQ(r->l, 0);
        EXPECT_FALSE(r->o);
        EXPECT_TRUE(r->u);
        EXPECT_TRUE(r->isMajorRoad);
        EXPECT_TRUE(r->isMotorway);
        EXPECT_FALSE(r->isUsable());
    }
    EXPECT_EQ(&CostRecord::none(), &CostRecord::none());
    // After the constructor's reset: v = c = 1e10 (bit pattern 0x4202A05F20000000), t = 0.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &context.offroadRecord.c, sizeof bits);
    EXPECT_EQ(bits, 0x4202A05F20000000u);
    EXPECT_EQ(context.offroadRecord.v, 1e10);
    EXPECT_TRUE(context.offroadRecord.u);
    EXPECT_TRUE(context.offroadRecord.isMotorway);
    CostRecord nan;
    nan.c = kNaN;
    EXPECT_FALSE(nan.isUsable());
}

// Setting the value keeps the stored text in step; the separator at the item's end stays.
TEST_F(ProfileTable, SetVirtualAndTimeoutRewriteTheStoredText) {
    ASSERT_TRUE(context.configure("virtual=1,timeout=1|x=1", false));
    struct Step {
        bool isVirtual;
        double value;
        const char* text;
    };
    const Step steps[] = {
        {true, 0.1, "virtual=0.10000000000000001,timeout=1|x=1"},
        {false, 5.0, "virtual=0.10000000000000001,timeout=5|x=1"},
        {true, 1e20, "virtual=1e+20,timeout=5|x=1"},
        {false, -3.0, "virtual=1e+20,|x=1"},
        {true, -1.0, ",|x=1"},
        {true, 2.0, ",|x=1"},  // the key word is gone: nothing to edit
        {false, 0.0, ",|x=1"},
    };
    for (const Step& s : steps) {
        if (s.isVirtual) {
            context.setVirtual(s.value);
            EXPECT_EQ(context.virtualSpeed, s.value);
        } else {
            context.setTimeout(s.value);
            EXPECT_EQ(context.timeout, s.value);
        }
        EXPECT_EQ(std::string(context.profileText), s.text);
    }
}

TEST_F(ProfileTable, TheKeyWordIsFoundAnywhereInTheText) {
    ASSERT_TRUE(context.configure("tc=41000001,v=1|timeout=2", false));
    EXPECT_EQ(std::string(context.profileText), "tc=41000001,v=1|timeout=2");
    context.setTimeout(0.5);
    EXPECT_EQ(std::string(context.profileText), "tc=41000001,v=1|timeout=0.5");
    context.setTimeout(kNaN);  // not greater than 0: removed
    EXPECT_EQ(std::string(context.profileText), "tc=41000001,v=1|");
}

TEST_F(ProfileTable, EstimateSpeed) {
    ASSERT_TRUE(context.configure("tc=41000001,v=4|tc=31011010,v=2", false));
    EXPECT_EQ(context.estimateSpeed(), 4.0);
    ASSERT_TRUE(context.configure("virtual=3", true));
    EXPECT_EQ(context.estimateSpeed(), 3.0);
    ASSERT_TRUE(context.configure("virtual=0", true));
    EXPECT_EQ(context.estimateSpeed(), 4.0);
}

TEST(ProfileReader, TheDefaultProfile) {
    EXPECT_EQ(defaultProfileText().size(), 286u);
    EXPECT_EQ(defaultProfileText().substr(0, 13), "offroad=0.1 |");
    EXPECT_EQ(defaultProfileText().substr(defaultProfileText().size() - 3), " | ");
    EXPECT_EQ(defaultProfileText().find("31011120"), std::string_view::npos);
}

}  // namespace
}  // namespace com::kest::quor::routing
