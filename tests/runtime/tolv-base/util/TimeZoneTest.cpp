#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "support/Failures.h"
#include "support/PresetProperties.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/SimpleTimeZone.h"
#include "tolv/base/java/util/TimeZone.h"
#include "tolv/base/java/util/TimeZoneData.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::StringPtr;
using util::SimpleTimeZonePtr;
using util::TimeZone;
using util::TimeZoneData;
using util::TimeZonePtr;

using velmo::test::utf8;
using velmo::test::str;
namespace {

constexpr std::int32_t H = 3600000;
constexpr std::int32_t M = 60000;

// The base zones, typed in from the zone table: identifier, raw offset, and whether it has a
// daylight-saving rule.
struct BaseZone {
    const char* id;
    std::int32_t rawOffset;
    bool daylight;
};

constexpr BaseZone kBaseZones[] = {
    {"Pacific/Apia", -11 * H, false},       {"Pacific/Honolulu", -10 * H, false},
    {"America/Anchorage", -9 * H, true},    {"America/Los_Angeles", -8 * H, true},
    {"America/Phoenix", -7 * H, false},     {"America/Denver", -7 * H, true},
    {"America/Chicago", -6 * H, true},      {"America/Indianapolis", -5 * H, false},
    {"America/New_York", -5 * H, true},     {"America/Caracas", -4 * H, false},
    {"America/Halifax", -4 * H, true},      {"America/St_Johns", -12600000, true},
    {"America/Buenos_Aires", -3 * H, false}, {"America/Sao_Paulo", -3 * H, true},
    {"Atlantic/Cape_Verde", -1 * H, false}, {"Atlantic/Azores", -1 * H, true},
    {"Africa/Casablanca", 0, false},        {"Europe/Paris", 1 * H, true},
    {"Europe/Istanbul", 2 * H, true},       {"Africa/Cairo", 2 * H, true},
    {"Asia/Riyadh", 3 * H, false},          {"Asia/Tehran", 3 * H + 30 * M, true},
    {"Asia/Yerevan", 4 * H, false},         {"Asia/Karachi", 5 * H, false},
    {"Asia/Calcutta", 19800000, false},     {"Asia/Dacca", 6 * H, false},
    {"Asia/Bangkok", 7 * H, false},         {"Asia/Shanghai", 8 * H, false},
    {"Asia/Tokyo", 9 * H, false},           {"Australia/Darwin", 9 * H + 30 * M, false},
    {"Australia/Adelaide", 9 * H + 30 * M, true}, {"Australia/Sydney", 10 * H, true},
    {"Pacific/Guadalcanal", 11 * H, false}, {"Pacific/Fiji", 12 * H, false},
    {"Pacific/Auckland", 12 * H, true},
};

// The aliases, typed in from the alias table: short identifier and the base zone it repeats.
constexpr const char* kAliases[][2] = {
    {"GMT", "Africa/Casablanca"},    {"UTC", "Africa/Casablanca"},   {"ECT", "Europe/Paris"},
    {"CET", "Europe/Paris"},         {"EET", "Europe/Istanbul"},     {"ART", "Africa/Cairo"},
    {"EAT", "Asia/Riyadh"},          {"MET", "Asia/Tehran"},         {"NET", "Asia/Yerevan"},
    {"PLT", "Asia/Karachi"},         {"IST", "Asia/Calcutta"},       {"BST", "Asia/Dacca"},
    {"VST", "Asia/Bangkok"},         {"CTT", "Asia/Shanghai"},       {"JST", "Asia/Tokyo"},
    {"ACT", "Australia/Darwin"},     {"AET", "Australia/Sydney"},    {"SST", "Pacific/Guadalcanal"},
    {"NST", "Pacific/Fiji"},         {"MIT", "Pacific/Apia"},        {"HST", "Pacific/Honolulu"},
    {"AST", "America/Anchorage"},    {"PST", "America/Los_Angeles"}, {"PNT", "America/Phoenix"},
    {"MST", "America/Denver"},       {"CST", "America/Chicago"},     {"EST", "America/New_York"},
    {"IET", "America/Indianapolis"}, {"PRT", "America/Caracas"},     {"CNT", "America/St_Johns"},
    {"AGT", "America/Buenos_Aires"}, {"BET", "America/Sao_Paulo"},   {"CAT", "Atlantic/Cape_Verde"},
};

// The base zone of the alias, renamed: equal to the alias zone when the rules are the same.
TimeZonePtr renamed(const char* base, const char* id) {
    TimeZonePtr zone = TimeZoneData::get(str(base));
    zone->setID(str(id));
    return zone;
}

// A zone of the base class itself.
class BareZone : public TimeZone {
public:
    BareZone() : idInConstructor(utf8(getID())) {}
    std::string idInConstructor;
};

}  // namespace

TEST(TimeZoneDataTest, EveryIdentifier) {
    for (const BaseZone& z : kBaseZones) {
        SCOPED_TRACE(z.id);
        const TimeZonePtr zone = TimeZoneData::get(str(z.id));
        ASSERT_FALSE(zone.isNull());
        EXPECT_EQ(utf8(zone->getID()), z.id);
        EXPECT_EQ(zone->getRawOffset(), z.rawOffset);
        EXPECT_EQ(zone->useDaylightTime(), z.daylight);
        EXPECT_EQ(zone->getClass().get(), util::SimpleTimeZone::classInfo().get());
    }
    for (const auto& [alias, base] : kAliases) {
        SCOPED_TRACE(alias);
        const TimeZonePtr zone = TimeZoneData::get(str(alias));
        ASSERT_FALSE(zone.isNull());
        EXPECT_EQ(utf8(zone->getID()), alias);
        EXPECT_TRUE(zone->equals(ObjectPtr(renamed(base, alias))));
    }
    EXPECT_EQ(std::size(kBaseZones) + std::size(kAliases), 68U);
}

TEST(TimeZoneDataTest, CasesOfTheTable) {
    for (const char* id : {"UTC", "GMT"}) {
        const TimeZonePtr zone = TimeZoneData::get(str(id));
        EXPECT_EQ(utf8(zone->getID()), id);
        EXPECT_EQ(zone->getRawOffset(), 0);
        EXPECT_FALSE(zone->useDaylightTime());
    }
    // "EET" repeats Istanbul: daylight time from the last Sunday of March at 03:00.
    const TimeZonePtr eet = TimeZoneData::get(str("EET"));
    EXPECT_EQ(eet->getRawOffset(), 2 * H);
    EXPECT_EQ(eet->getOffset(1, 2001, 2, 25, 1, 3 * H - 1), 2 * H);
    EXPECT_EQ(eet->getOffset(1, 2001, 2, 25, 1, 3 * H), 3 * H);
    EXPECT_TRUE(TimeZoneData::get(str("ART"))->equals(ObjectPtr(renamed("Africa/Cairo", "ART"))));
    EXPECT_EQ(utf8(TimeZoneData::get(str("America/Halifax"))->getID()), "America/Halifax");
    EXPECT_EQ(TimeZoneData::get(str("Asia/Calcutta"))->getRawOffset(), 19800000);
    EXPECT_EQ(TimeZoneData::get(str("America/St_Johns"))->getRawOffset(), -12600000);
    EXPECT_TRUE(TimeZoneData::get(str("gmt")).isNull());
    EXPECT_TRUE(TimeZoneData::get(str("Europe/London")).isNull());
    EXPECT_TRUE(TimeZoneData::get(str("")).isNull());
}

TEST(TimeZoneDataTest, CopiesAreIndependent) {
    const TimeZonePtr first = TimeZoneData::get(str("ECT"));
    const TimeZonePtr second = TimeZoneData::get(str("ECT"));
    EXPECT_NE(first.get(), second.get());
    first->setID(str("changed"));
    first->setRawOffset(5 * H);
    EXPECT_EQ(utf8(second->getID()), "ECT");
    EXPECT_EQ(second->getRawOffset(), H);
    EXPECT_EQ(utf8(TimeZoneData::get(str("ECT"))->getID()), "ECT");
    EXPECT_EQ(TimeZoneData::get(str("ECT"))->getRawOffset(), H);
    EXPECT_EQ(TimeZoneData::get(str("Europe/Paris"))->getRawOffset(), H);
    // Made by name, an instance holds nothing.
    EXPECT_FALSE(TimeZoneData::classInfo()->newInstance().isNull());
}

TEST(TimeZoneTest, GetTimeZone) {
    struct Case {
        const char* requested;
        const char* id;
        std::int32_t rawOffset;
    };
    const Case cases[] = {
        {"PST", "PST", -8 * H},
        {"ECT", "ECT", H},
        {"IST", "IST", 19800000},
        {"CNT", "CNT", -12600000},
        {"UTC", "UTC", 0},
        // Only identifiers of up to three characters are looked up, case-sensitively.
        {"America/Los_Angeles", "GMT", 0},
        {"Europe/Paris", "GMT", 0},
        {"pst", "GMT", 0},
        {"XYZ", "GMT", 0},
        {"", "GMT", 0},
        {nullptr, "GMT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested == nullptr ? "null" : c.requested);
        const TimeZonePtr zone = TimeZone::getTimeZone(str(c.requested));
        ASSERT_FALSE(zone.isNull());
        EXPECT_EQ(utf8(zone->getID()), c.id);
        EXPECT_EQ(zone->getRawOffset(), c.rawOffset);
    }
    EXPECT_NE(TimeZone::getTimeZone(str("PST")).get(), TimeZone::getTimeZone(str("PST")).get());
}

TEST(TimeZoneTest, ShortIdentifiers) {
    struct Case {
        const char* id;
        const char* shortID;
    };
    for (const Case& c : {Case{"Europe/Paris", "ECT"}, Case{"Africa/Casablanca", "GMT"}, Case{"Africa/Cairo", "ART"},
                          Case{"America/Halifax", "America/Halifax"}, Case{"PST", "PST"}, Case{"Foo/Bar", "Foo/Bar"}}) {
        EXPECT_EQ(utf8(TimeZone::shortIDFor(str(c.id))), c.shortID) << c.id;
    }
}

TEST(TimeZoneTest, DefaultCopiesAreIndependent) {
    const TimeZonePtr first = TimeZone::getDefault();
    const TimeZonePtr second = TimeZone::getDefault();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(utf8(first->getID()), "GMT");
    first->setID(str("changed"));
    first->setRawOffset(H);
    EXPECT_EQ(utf8(second->getID()), "GMT");
    EXPECT_EQ(second->getRawOffset(), 0);
    EXPECT_EQ(utf8(TimeZone::getDefault()->getID()), "GMT");
    EXPECT_EQ(TimeZone::getDefault()->getRawOffset(), 0);
}

// Each value in a process of its own: the default zone is chosen once.
struct DefaultZoneCase {
    const char* property;
    const char* id;
    std::int32_t rawOffset;
    bool daylight;
};

void PrintTo(const DefaultZoneCase& c, std::ostream* os) { *os << c.property << " -> " << c.id; }

class DefaultZoneTest : public testing::TestWithParam<DefaultZoneCase> {};

TEST_P(DefaultZoneTest, FromUserTimezone) {
    const DefaultZoneCase& c = GetParam();
    const velmo::test::PresetProperties preset{{"user.timezone", c.property}};
    const TimeZonePtr zone = TimeZone::getDefault();
    EXPECT_EQ(utf8(zone->getID()), c.id);
    EXPECT_EQ(zone->getRawOffset(), c.rawOffset);
    EXPECT_EQ(zone->useDaylightTime(), c.daylight);
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultZoneTest,
                         testing::Values(DefaultZoneCase{"GMT", "GMT", 0, false},
                                         DefaultZoneCase{"PST", "PST", -8 * H, true},
                                         // Substituted by Cairo, whose short identifier is ART.
                                         DefaultZoneCase{"EET", "ART", 2 * H, true},
                                         DefaultZoneCase{"Europe/Paris", "ECT", H, true},
                                         // Substituted by Istanbul, whose short identifier is EET.
                                         DefaultZoneCase{"Asia/Jerusalem", "EET", 2 * H, true},
                                         DefaultZoneCase{"America/Halifax", "GMT", 0, false},
                                         DefaultZoneCase{"Foo/Bar", "GMT", 0, false}),
                         // Named after the property value, so the test names stay the same in every build.
                         [](const testing::TestParamInfo<DefaultZoneCase>& row) {
                             std::string name = row.param.property;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(TimeZoneTest, DefaultWithNothingSet) {
    const TimeZonePtr zone = TimeZone::getDefault();
    EXPECT_EQ(utf8(zone->getID()), "GMT");
    EXPECT_EQ(zone->getRawOffset(), 0);
    EXPECT_FALSE(zone->useDaylightTime());
}

TEST(TimeZoneTest, TheBaseClass) {
    const util::TimeZonePtr bare(new BareZone());
    EXPECT_EQ(static_cast<BareZone*>(bare.get())->idInConstructor, "");
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->getOffset(1, 2001, 0, 1, 2, 0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->setRawOffset(0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->getRawOffset(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->useDaylightTime(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->inDaylightTime(util::DatePtr()); }));
    bare->setID(str("bare"));
    EXPECT_EQ(utf8(bare->getID()), "bare");
    // A clone is of the dynamic class and carries the identifier.
    const TimeZonePtr zone = TimeZoneData::get(str("JST"));
    const TimeZonePtr copy(zone->clone());
    EXPECT_NE(copy.get(), zone.get());
    EXPECT_EQ(copy->getClass().get(), util::SimpleTimeZone::classInfo().get());
    EXPECT_EQ(utf8(copy->getID()), "JST");
    EXPECT_EQ(copy->getRawOffset(), 9 * H);
}
