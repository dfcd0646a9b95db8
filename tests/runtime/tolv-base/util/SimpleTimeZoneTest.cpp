#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/SimpleTimeZone.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::StringPtr;
using util::SimpleTimeZone;
using util::SimpleTimeZonePtr;

using velmo::test::utf8;
using velmo::test::str;
namespace {

constexpr std::int32_t H = 3600000;
constexpr std::int32_t AD = 1;
constexpr std::int32_t SUNDAY = 1;

// Last Sunday of March and of October at 02:00, one hour ahead of UTC.
SimpleTimeZonePtr paris(const char* id = "ECT") {
    return SimpleTimeZonePtr(new SimpleTimeZone(H, str(id), 2, -1, 1, 2 * H, 9, -1, 1, 2 * H, H));
}

SimpleTimeZonePtr plain(std::int32_t rawOffset = 0) { return SimpleTimeZonePtr(new SimpleTimeZone(rawOffset, str("T"))); }

std::string illegal(std::function<void()> fn) { return velmo::test::failureOf<lang::IllegalArgumentExceptionPtr>(fn); }

std::vector<int> bytes(const lang::ByteArrayPtr& b) {
    std::vector<int> out;
    for (std::int32_t i = 0; i < b->length; ++i) out.push_back((*b)[i]);
    return out;
}

// The fields of the text form after the identifier: "startMode=..." and so on.
std::string rules(const SimpleTimeZonePtr& zone) {
    const std::string text = utf8(zone->toString());
    return text.substr(text.find(",startMode="));
}

}  // namespace

TEST(SimpleTimeZoneTest, RuleValidationMessages) {
    struct Case {
        std::int32_t month;
        std::int32_t day;
        std::int32_t dayOfWeek;
        std::int32_t time;
        const char* message;  // after "Illegal start " or "Illegal end "
    };
    const Case cases[] = {
        {12, 1, 0, 0, "month 12"},
        {-1, 1, 0, 0, "month -1"},
        {0, 1, 0, -1, "time -1"},
        {0, 1, 0, 24 * H + 1, "time 86400001"},
        {0, 6, 1, 0, "day of week in month 6"},
        {0, -6, 1, 0, "day of week in month -6"},
        {0, 1, 8, 0, "day of week 8"},
        {0, 1, -8, 0, "day of week 8"},
        {0, -1, -9, 0, "day of week 9"},
        {1, 29, 0, 0, "day 29"},
        {1, 29, -1, 0, "day 29"},
        {1, -30, -1, 0, "day 30"},
        {3, 31, 0, 0, "day 31"},
        // Accepted: 24:00, a day of month of 0 or less, no rule at all.
        {0, 1, 0, 24 * H, nullptr},
        {0, -3, 0, 0, nullptr},
        {0, 5, 7, 0, nullptr},
        {0, -5, 1, 0, nullptr},
        {1, 28, 0, 0, nullptr},
        {13, 0, 9, -5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message == nullptr ? "accepted" : c.message);
        const std::string start = c.message == nullptr ? "<no exception>" : std::string("Illegal start ") + c.message;
        const std::string end = c.message == nullptr ? "<no exception>" : std::string("Illegal end ") + c.message;
        EXPECT_EQ(illegal([&] { plain()->setStartRule(c.month, c.day, c.dayOfWeek, c.time); }), start);
        EXPECT_EQ(illegal([&] { plain()->setEndRule(c.month, c.day, c.dayOfWeek, c.time); }), end);
        EXPECT_EQ(illegal([&] {
                      SimpleTimeZonePtr(new SimpleTimeZone(0, str("T"), c.month, c.day, c.dayOfWeek, c.time, 9, -1, 1,
                                                           0, H));
                  }),
                  start);
        EXPECT_EQ(illegal([&] {
                      SimpleTimeZonePtr(new SimpleTimeZone(0, str("T"), 2, -1, 1, 0, c.month, c.day, c.dayOfWeek,
                                                           c.time, H));
                  }),
                  end);
    }
}

TEST(SimpleTimeZoneTest, SavingsAreCheckedAfterBothRules) {
    EXPECT_EQ(illegal([] { SimpleTimeZonePtr(new SimpleTimeZone(H, str("T"), 2, -1, 1, 0, 9, -1, 1, 0, 0)); }),
              "Illegal DST savings of 0");
    EXPECT_EQ(illegal([] { SimpleTimeZonePtr(new SimpleTimeZone(H, str("T"), 2, -1, 1, 0, 9, -1, 1, 0, -1)); }),
              "Illegal DST savings of -1");
    EXPECT_EQ(illegal([] { SimpleTimeZonePtr(new SimpleTimeZone(H, str("T"), 2, -1, 1, 0, 12, -1, 1, 0, 0)); }),
              "Illegal end month 12");
    // Without a rule the savings are still refused.
    EXPECT_EQ(illegal([] { SimpleTimeZonePtr(new SimpleTimeZone(H, str("T"), 0, 0, 0, 0, 0, 0, 0, 0, 0)); }),
              "Illegal DST savings of 0");
}

// A failed decoding leaves what it stored: here the negated weekday and the mode.
TEST(SimpleTimeZoneTest, FailedValidationKeepsTheFieldsSoFar) {
    const SimpleTimeZonePtr zone = plain();
    zone->setEndRule(9, -1, 1, 0);
    EXPECT_THROW(zone->setStartRule(2, 1, -8, 0), lang::IllegalArgumentExceptionPtr);
    EXPECT_EQ(rules(zone),
              ",startMode=3,startMonth=2,startDay=1,startDayOfWeek=8,startTime=0,endMode=2,endMonth=9,endDay=-1,"
              "endDayOfWeek=1,endTime=0]");
    EXPECT_TRUE(zone->useDaylightTime());
}

TEST(SimpleTimeZoneTest, TextForm) {
    EXPECT_EQ(utf8(paris()->toString()),
              "tolv.base.java.util.SimpleTimeZone[id=ECT,offset=3600000,dstSavings=3600000,useDaylight=true,"
              "startYear=0,startMode=2,startMonth=2,startDay=-1,startDayOfWeek=1,startTime=7200000,endMode=2,"
              "endMonth=9,endDay=-1,endDayOfWeek=1,endTime=7200000]");
    EXPECT_EQ(utf8(plain(-5 * H)->toString()),
              "tolv.base.java.util.SimpleTimeZone[id=T,offset=-18000000,dstSavings=3600000,useDaylight=false,"
              "startYear=0,startMode=0,startMonth=0,startDay=0,startDayOfWeek=0,startTime=0,endMode=0,endMonth=0,"
              "endDay=0,endDayOfWeek=0,endTime=0]");
}

TEST(SimpleTimeZoneTest, ParisTransitions) {
    const SimpleTimeZonePtr zone = paris();
    struct Case {
        std::int32_t month, day, dayOfWeek, millis, offset;
    };
    const Case cases[] = {
        {2, 25, SUNDAY, 2 * H - 1, H},   // 25 March 2001, 01:59:59.999 standard time
        {2, 25, SUNDAY, 2 * H, 2 * H},   // 02:00
        {2, 24, 7, 23 * H, H},           // the Saturday before
        {9, 28, SUNDAY, H - 1, 2 * H},   // 28 October 2001, 00:59:59.999 standard = 01:59:59.999 daylight
        {9, 28, SUNDAY, H, H},           // 01:00 standard
        {6, 1, 1, 12 * H, 2 * H},        // 1 July
        {0, 1, 2, 12 * H, H},            // 1 January
        {11, 31, 2, 24 * H - 1, H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day) + " " + std::to_string(c.millis));
        EXPECT_EQ(zone->getOffset(AD, 2001, c.month, c.day, c.dayOfWeek, c.millis), c.offset);
    }
    // Only AD years from the start year on have daylight saving.
    EXPECT_EQ(zone->getOffset(0, 2001, 6, 1, 1, 0), H);
    zone->setStartYear(2002);
    EXPECT_EQ(zone->getOffset(AD, 2001, 6, 1, 1, 0), H);
    EXPECT_EQ(zone->getOffset(AD, 2002, 6, 1, 2, 0), 2 * H);
}

TEST(SimpleTimeZoneTest, SouthernRuleAndTheDayWindow) {
    // Sydney: last Sunday of October at 02:00 to the last Sunday of March at 03:00.
    const SimpleTimeZonePtr sydney(new SimpleTimeZone(10 * H, str("AET"), 9, -1, 1, 2 * H, 2, -1, 1, 3 * H, H));
    EXPECT_EQ(sydney->getOffset(AD, 2001, 0, 15, 2, 12 * H), 11 * H);
    EXPECT_EQ(sydney->getOffset(AD, 2001, 6, 15, 1, 12 * H), 10 * H);
    // Cairo: the end rule at 00:00 of the last Friday of September (28 September 2001). On the
    // Thursday before, 23:30 standard time plus the saving is 24:30, which is not carried into
    // the Friday, so the hour still counts as daylight time.
    const SimpleTimeZonePtr cairo(new SimpleTimeZone(2 * H, str("ART"), 3, -1, 6, 0, 8, -1, 6, 0, H));
    EXPECT_EQ(cairo->getOffset(AD, 2001, 8, 27, 5, 23 * H + 30 * 60000), 10800000);
    EXPECT_EQ(cairo->getOffset(AD, 2001, 8, 27, 5, 22 * H), 10800000);
    EXPECT_EQ(cairo->getOffset(AD, 2001, 8, 28, 6, 0), 2 * H);
    // The last-weekday rule reckons February with 28 days: in 2004 the last Sunday is the 29th,
    // but the rule names the 22nd.
    const SimpleTimeZonePtr february(new SimpleTimeZone(0, str("F"), 1, -1, 1, 0, 9, -1, 1, 0, H));
    EXPECT_EQ(february->getOffset(AD, 2004, 1, 22, 1, 0), H);
    EXPECT_EQ(february->getOffset(AD, 2004, 1, 21, 7, 0), 0);
}

TEST(SimpleTimeZoneTest, OffsetArgumentsAreChecked) {
    const SimpleTimeZonePtr zone = paris();
    struct Case {
        std::int32_t era, month, day, dayOfWeek, millis;
    };
    const Case refused[] = {
        {2, 0, 1, 1, 0},  {-1, 0, 1, 1, 0}, {AD, 12, 1, 1, 0}, {AD, -1, 1, 1, 0}, {AD, 0, 0, 1, 0},
        {AD, 0, 32, 1, 0}, {AD, 1, 30, 1, 0}, {AD, 3, 31, 1, 0}, {AD, 0, 1, 0, 0}, {AD, 0, 1, 8, 0},
        {AD, 0, 1, 1, -1}, {AD, 0, 1, 1, 24 * H},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(illegal([&] { zone->getOffset(c.era, 2001, c.month, c.day, c.dayOfWeek, c.millis); }),
                  "<no message>");
    }
    // 29 February in a common year, and a weekday that does not fit the date, are taken as given.
    EXPECT_EQ(zone->getOffset(AD, 2001, 1, 29, 5, 0), H);
    EXPECT_EQ(plain(H)->getOffset(AD, 1999, 6, 4, 3, 24 * H - 1), H);
    EXPECT_FALSE(plain(H)->useDaylightTime());
}

TEST(SimpleTimeZoneTest, PackedRulesOfTheFourModes) {
    const SimpleTimeZonePtr zone = plain();
    zone->setStartRule(0, 15, 0, 0);    // DOM_MODE: 15 January
    zone->setEndRule(9, -1, 1, 0);      // DOW_IN_MONTH_MODE: last Sunday of October
    EXPECT_EQ(bytes(zone->packRules()), (std::vector<int>{15, 0, -1, 1}));
    zone->setStartRule(2, 8, -1, 0);    // DOW_GE_DOM_MODE: first Sunday on or after 8 March
    zone->setEndRule(9, -21, -6, 0);    // DOW_LE_DOM_MODE: last Friday on or before 21 October
    EXPECT_EQ(bytes(zone->packRules()), (std::vector<int>{8, 1, 21, 6}));
    EXPECT_EQ(rules(zone),
              ",startMode=3,startMonth=2,startDay=8,startDayOfWeek=1,startTime=0,endMode=4,endMonth=9,endDay=21,"
              "endDayOfWeek=6,endTime=0]");

    zone->unpackRules(lang::ByteArrayPtr(new lang::ByteArray{-128, -1, 127, -2}));
    EXPECT_EQ(rules(zone),
              ",startMode=3,startMonth=2,startDay=-128,startDayOfWeek=-1,startTime=0,endMode=4,endMonth=9,endDay=127,"
              "endDayOfWeek=-2,endTime=0]");
    EXPECT_THROW(zone->unpackRules(lang::ByteArrayPtr(new lang::ByteArray{1, 2, 3})),
                 lang::ArrayIndexOutOfBoundsExceptionPtr);
}

TEST(SimpleTimeZoneTest, CompatibleRules) {
    struct Case {
        std::int32_t day, dayOfWeek;  // as given
        std::int32_t mode, compatibleDay, compatibleDayOfWeek;
    };
    const Case cases[] = {
        {15, 0, 1, 3, 1},    // DOM_MODE: 15 / 7 + 1, on Sundays
        {8, -2, 3, 2, 2},    // DOW_GE_DOM_MODE
        {1, -2, 3, 1, 2},    // the first weekday on or after the 1st stays
        {-21, -6, 4, 4, 6},  // DOW_LE_DOM_MODE
        {-30, -6, 4, -1, 6}, // on or before the 30th: the last
        {2, 3, 2, 2, 3},     // DOW_IN_MONTH_MODE unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.dayOfWeek));
        const SimpleTimeZonePtr zone = plain();
        zone->setStartRule(9, c.day, c.dayOfWeek, 0);
        zone->setEndRule(2, c.day, c.dayOfWeek, 0);
        zone->makeRulesCompatible();
        const std::string m = std::to_string(c.mode);
        const std::string d = std::to_string(c.compatibleDay);
        const std::string w = std::to_string(c.compatibleDayOfWeek);
        EXPECT_EQ(rules(zone), ",startMode=" + m + ",startMonth=9,startDay=" + d + ",startDayOfWeek=" + w +
                                   ",startTime=0,endMode=" + m + ",endMonth=2,endDay=" + d + ",endDayOfWeek=" + w +
                                   ",endTime=0]");
    }
}

TEST(SimpleTimeZoneTest, EqualityHashAndClone) {
    const SimpleTimeZonePtr zone = paris();
    // 2 ^ 9 ^ 3600000: the days, weekdays and times of the two rules cancel out.
    EXPECT_EQ(zone->hashCode(), 3600011);
    const SimpleTimeZonePtr copy(zone->clone());
    EXPECT_NE(copy.get(), zone.get());
    EXPECT_TRUE(copy->equals(ObjectPtr(zone)));
    EXPECT_EQ(copy->hashCode(), zone->hashCode());
    EXPECT_EQ(copy->getOffset(AD, 2001, 6, 1, 1, 0), 2 * H);
    copy->setRawOffset(0);
    EXPECT_EQ(zone->getRawOffset(), H);

    const SimpleTimeZonePtr renamed = paris("CET");
    EXPECT_EQ(renamed->hashCode(), zone->hashCode());
    EXPECT_FALSE(renamed->equals(ObjectPtr(zone)));
    EXPECT_FALSE(zone->equals(ObjectPtr()));
    EXPECT_FALSE(zone->equals(ObjectPtr(str("ECT"))));

    // The rules count without daylight saving too.
    const SimpleTimeZonePtr halfRule = plain();
    halfRule->setStartRule(2, -1, 1, 0);
    EXPECT_FALSE(halfRule->useDaylightTime());
    EXPECT_FALSE(halfRule->equals(ObjectPtr(plain())));
    EXPECT_TRUE(plain()->equals(ObjectPtr(plain())));
    const SimpleTimeZonePtr otherSaving(new SimpleTimeZone(H, str("ECT"), 2, -1, 1, 2 * H, 9, -1, 1, 2 * H, 2 * H));
    EXPECT_FALSE(otherSaving->equals(ObjectPtr(zone)));
    EXPECT_EQ(otherSaving->hashCode(), zone->hashCode());
}

TEST(SimpleTimeZoneTest, SerialisationHooksAreNotProvided) {
    EXPECT_TRUE(velmo::test::notImplemented([] { paris()->writeObject(io::DataOutputPtr()); }));
    EXPECT_TRUE(velmo::test::notImplemented([] { paris()->readObject(io::DataInputPtr()); }));
}

TEST(SimpleTimeZoneTest, DaylightTimeOfDates) {
    const SimpleTimeZonePtr zone = paris();
    // 2001-07-01 00:00 UTC and 2001-01-01 00:00 UTC.
    EXPECT_TRUE(zone->inDaylightTime(util::DatePtr(new util::Date(993945600000))));
    EXPECT_FALSE(zone->inDaylightTime(util::DatePtr(new util::Date(978307200000))));
    EXPECT_FALSE(plain()->inDaylightTime(util::DatePtr(new util::Date(993945600000))));
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>([&] { zone->inDaylightTime(util::DatePtr()); }),
              "<no message>");
}
