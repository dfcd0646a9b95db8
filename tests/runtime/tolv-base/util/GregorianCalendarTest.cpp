#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "support/Failures.h"
#include "support/TemporaryDirectory.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/SimpleTimeZone.h"
#include "tolv/base/java/util/TimeZone.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::StringPtr;
using util::Calendar;
using util::CalendarPtr;
using util::GregorianCalendar;
using util::GregorianCalendarPtr;
using util::LocalePtr;
using util::TimeZonePtr;
using velmo::test::str;

using velmo::test::utf8;
using velmo::test::locale;
namespace {

constexpr std::int32_t H = 3600000;
constexpr std::int64_t DAY = 86400000;

TimeZonePtr zone(const char* id) { return util::TimeZone::getTimeZone(str(id)); }

// A calendar on the zone, for a locale without week data: Monday, four days.
GregorianCalendarPtr calendar(const char* zoneID = "GMT") {
    return GregorianCalendarPtr(new GregorianCalendar(zone(zoneID), util::Locale::US()));
}

GregorianCalendarPtr at(std::int64_t millis, const char* zoneID = "GMT") {
    GregorianCalendarPtr c = calendar(zoneID);
    c->setTimeInMillis(millis);
    return c;
}

// Year, month from 1 and day as "y-m-d", and the era when it is BC.
std::string ymd(const CalendarPtr& c) {
    const std::string date = std::to_string(c->get(Calendar::YEAR)) + "-" + std::to_string(c->get(Calendar::MONTH) + 1) +
                             "-" + std::to_string(c->get(Calendar::DATE));
    return c->get(Calendar::ERA) == GregorianCalendar::BC ? date + " BC" : date;
}

std::string hms(const CalendarPtr& c) {
    return std::to_string(c->get(Calendar::HOUR_OF_DAY)) + ":" + std::to_string(c->get(Calendar::MINUTE)) + ":" +
           std::to_string(c->get(Calendar::SECOND)) + "." + std::to_string(c->get(Calendar::MILLISECOND));
}

void setDate(const CalendarPtr& c, std::int32_t year, std::int32_t month, std::int32_t date) {
    c->set(Calendar::YEAR, year);
    c->set(Calendar::MONTH, month);
    c->set(Calendar::DATE, date);
}

std::array<std::int32_t, 17> allFields(const CalendarPtr& c) {
    std::array<std::int32_t, 17> values{};
    for (std::int32_t f = 0; f < 17; ++f) values[static_cast<std::size_t>(f)] = c->get(f);
    return values;
}

std::string illegal(const std::function<void()>& fn) {
    return velmo::test::failureOf<lang::IllegalArgumentExceptionPtr>(fn);
}

constexpr const char* kGmtZoneText =
    "tolv.base.java.util.SimpleTimeZone[id=GMT,offset=0,dstSavings=3600000,useDaylight=false,startYear=0,"
    "startMode=0,startMonth=0,startDay=0,startDayOfWeek=0,startTime=0,endMode=0,endMonth=0,endDay=0,"
    "endDayOfWeek=0,endTime=0]";

// A calendar of the base class itself.
class BareCalendar : public Calendar {
public:
    BareCalendar() : Calendar(util::TimeZone::getTimeZone(str("GMT")), util::Locale::US()) {}
};

}  // namespace

TEST(GregorianCalendarTest, TimeZeroInGmt) {
    // Thursday 1 January 1970; with Monday and four days the first week holds it.
    const std::array<std::int32_t, 17> expected = {1, 1970, 0, 1, 1, 1, 1, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(allFields(at(0)), expected);
    EXPECT_EQ(at(0)->getFirstDayOfWeek(), Calendar::MONDAY);
    EXPECT_EQ(at(0)->getMinimalDaysInFirstWeek(), 4);
}

TEST(GregorianCalendarTest, TextFormAfterClearAndAfterSettingTheTime) {
    const GregorianCalendarPtr c = calendar();
    c->clear();
    EXPECT_EQ(utf8(c->toString()),
              std::string("tolv.base.java.util.GregorianCalendar[time=?,areFieldsSet=false,areAllFieldsSet=false,"
                          "lenient=true,zone=") +
                  kGmtZoneText +
                  ",firstDayOfWeek=2,minimalDaysInFirstWeek=4,ERA=?,YEAR=?,MONTH=?,WEEK_OF_YEAR=?,WEEK_OF_MONTH=?,"
                  "DAY_OF_MONTH=?,DAY_OF_YEAR=?,DAY_OF_WEEK=?,DAY_OF_WEEK_IN_MONTH=?,AM_PM=?,HOUR=?,HOUR_OF_DAY=?,"
                  "MINUTE=?,SECOND=?,MILLISECOND=?,ZONE_OFFSET=?,DST_OFFSET=?]");
    c->setTimeInMillis(0);
    EXPECT_EQ(utf8(c->toString()),
              std::string("tolv.base.java.util.GregorianCalendar[time=0,areFieldsSet=true,areAllFieldsSet=true,"
                          "lenient=true,zone=") +
                  kGmtZoneText +
                  ",firstDayOfWeek=2,minimalDaysInFirstWeek=4,ERA=1,YEAR=1970,MONTH=0,WEEK_OF_YEAR=1,"
                  "WEEK_OF_MONTH=1,DAY_OF_MONTH=1,DAY_OF_YEAR=1,DAY_OF_WEEK=5,DAY_OF_WEEK_IN_MONTH=1,AM_PM=0,"
                  "HOUR=0,HOUR_OF_DAY=0,MINUTE=0,SECOND=0,MILLISECOND=0,ZONE_OFFSET=0,DST_OFFSET=0]");
    // The stored state: a set field shows its value, and the time is no longer valid.
    c->set(Calendar::MONTH, 13);
    const std::string text = utf8(c->toString());
    EXPECT_NE(text.find("[time=?,areFieldsSet=false,areAllFieldsSet=true,"), std::string::npos);
    EXPECT_NE(text.find(",MONTH=13,"), std::string::npos);
}

TEST(GregorianCalendarTest, TheCutover) {
    const GregorianCalendarPtr c = calendar();
    c->clear();
    setDate(c, 1582, Calendar::OCTOBER, 4);
    EXPECT_EQ(c->get(Calendar::DAY_OF_WEEK), Calendar::THURSDAY);
    c->add(Calendar::DATE, 1);
    EXPECT_EQ(ymd(c), "1582-10-15");
    EXPECT_EQ(c->get(Calendar::DAY_OF_WEEK), Calendar::FRIDAY);
    EXPECT_EQ(c->getTimeInMillis(), GregorianCalendar::DEFAULT_GREGORIAN_CUTOVER);
    // A date inside the gap is counted in the Julian calendar, then moved by the ten days.
    c->clear();
    setDate(c, 1582, Calendar::OCTOBER, 10);
    EXPECT_EQ(ymd(c), "1582-9-30");
    // Without a Julian part, the same fields are a plain Gregorian date.
    const GregorianCalendarPtr gregorian = calendar();
    gregorian->setGregorianChange(util::DatePtr(new util::Date(std::numeric_limits<std::int64_t>::min())));
    gregorian->clear();
    setDate(gregorian, 1582, Calendar::OCTOBER, 10);
    EXPECT_EQ(ymd(gregorian), "1582-10-10");
    EXPECT_EQ(gregorian->getTimeInMillis(), GregorianCalendar::DEFAULT_GREGORIAN_CUTOVER - 5 * DAY);
}

TEST(GregorianCalendarTest, LeapYears) {
    const GregorianCalendarPtr c = calendar();
    struct Case {
        std::int32_t year;
        bool leap;
    };
    // Julian up to 1582, Gregorian from 1583, and none up to year -24.
    for (const Case& k : {Case{1500, true}, Case{1582, false}, Case{1584, true}, Case{1600, true}, Case{1700, false},
                          Case{1900, false}, Case{2000, true}, Case{2100, false}, Case{4, true}, Case{0, true},
                          Case{-20, true}, Case{-24, false}, Case{-400, false}}) {
        EXPECT_EQ(c->isLeapYear(k.year), k.leap) << k.year;
    }
}

TEST(GregorianCalendarTest, AddYearsMonthsAndEras) {
    const GregorianCalendarPtr c = calendar();
    c->clear();
    setDate(c, 1, Calendar::JANUARY, 1);
    c->add(Calendar::YEAR, -1);
    EXPECT_EQ(ymd(c), "1-1-1 BC");
    c->add(Calendar::YEAR, -2);
    EXPECT_EQ(ymd(c), "3-1-1 BC");
    c->add(Calendar::YEAR, 3);
    EXPECT_EQ(ymd(c), "1-1-1");
    c->add(Calendar::ERA, -5);
    EXPECT_EQ(c->get(Calendar::ERA), GregorianCalendar::BC);
    c->add(Calendar::ERA, 5);
    EXPECT_EQ(c->get(Calendar::ERA), GregorianCalendar::AD);

    c->clear();
    setDate(c, 2001, Calendar::JANUARY, 31);
    c->add(Calendar::MONTH, 1);
    EXPECT_EQ(ymd(c), "2001-2-28");
    c->add(Calendar::MONTH, -14);
    EXPECT_EQ(ymd(c), "1999-12-28");
    c->add(Calendar::MONTH, 25);
    EXPECT_EQ(ymd(c), "2002-1-28");
    c->clear();
    setDate(c, 2004, Calendar::FEBRUARY, 29);
    c->add(Calendar::YEAR, 1);
    EXPECT_EQ(ymd(c), "2005-2-28");
}

TEST(GregorianCalendarTest, Rolls) {
    const GregorianCalendarPtr c = calendar();
    c->clear();
    setDate(c, 2000, Calendar::JANUARY, 31);
    c->roll(Calendar::MONTH, 1);
    EXPECT_EQ(ymd(c), "2000-2-29");
    c->roll(Calendar::MONTH, -3);
    EXPECT_EQ(ymd(c), "2000-11-29");
    c->clear();
    setDate(c, 2001, Calendar::JANUARY, 31);
    c->roll(Calendar::DAY_OF_MONTH, true);
    EXPECT_EQ(ymd(c), "2001-1-1");
    c->roll(Calendar::DAY_OF_MONTH, false);
    EXPECT_EQ(ymd(c), "2001-1-31");
    // HOUR rolls up to its maximum, 12: at 11 a.m. that is noon, at 11 p.m. midnight of the next day.
    c->set(Calendar::HOUR_OF_DAY, 11);
    c->set(Calendar::MINUTE, 30);
    c->roll(Calendar::HOUR, 1);
    EXPECT_EQ(ymd(c), "2001-1-31");
    EXPECT_EQ(hms(c), "12:30:0.0");
    c->set(Calendar::HOUR_OF_DAY, 23);
    c->roll(Calendar::HOUR, 1);
    EXPECT_EQ(ymd(c), "2001-2-1");
    EXPECT_EQ(hms(c), "0:30:0.0");
    c->roll(Calendar::MINUTE, -31);
    EXPECT_EQ(hms(c), "0:59:0.0");
    // Days of the week roll within the week that starts on Monday.
    c->clear();
    setDate(c, 2001, Calendar::FEBRUARY, 4);  // a Sunday
    c->roll(Calendar::DAY_OF_WEEK, 1);
    EXPECT_EQ(ymd(c), "2001-1-29");
    c->roll(Calendar::DAY_OF_YEAR, -29);
    EXPECT_EQ(ymd(c), "2001-12-31");
    c->roll(Calendar::DAY_OF_WEEK_IN_MONTH, 1);
    EXPECT_EQ(ymd(c), "2001-12-3");
}

TEST(GregorianCalendarTest, StrictAndLenientFields) {
    const GregorianCalendarPtr lenient = calendar();
    lenient->clear();
    setDate(lenient, 2001, 12, 15);
    EXPECT_EQ(ymd(lenient), "2002-1-15");

    const GregorianCalendarPtr strict = calendar();
    strict->setLenient(false);
    strict->clear();
    setDate(strict, 2001, 12, 15);
    EXPECT_EQ(illegal([&] { strict->getTimeInMillis(); }), "<no message>");
    strict->set(Calendar::MONTH, Calendar::FEBRUARY);
    strict->set(Calendar::DATE, 29);
    EXPECT_EQ(illegal([&] { strict->get(Calendar::DATE); }), "<no message>");
    strict->set(Calendar::DATE, 28);
    EXPECT_EQ(ymd(strict), "2001-2-28");
    strict->set(Calendar::ERA, 2);
    EXPECT_EQ(illegal([&] { strict->getTimeInMillis(); }), "<no message>");
    // The era is checked on a lenient calendar too.
    lenient->set(Calendar::ERA, 2);
    EXPECT_EQ(illegal([&] { lenient->getTimeInMillis(); }), "Invalid era");
    lenient->set(Calendar::ERA, -1);
    EXPECT_EQ(illegal([&] { lenient->complete(); }), "Invalid era");
}

TEST(GregorianCalendarTest, FieldCombinations) {
    const GregorianCalendarPtr c = calendar();
    // The last Sunday of February 2004.
    c->clear();
    c->set(Calendar::YEAR, 2004);
    c->set(Calendar::MONTH, Calendar::FEBRUARY);
    c->set(Calendar::DAY_OF_WEEK, Calendar::SUNDAY);
    c->set(Calendar::DAY_OF_WEEK_IN_MONTH, -1);
    EXPECT_EQ(ymd(c), "2004-2-29");
    // The second Tuesday of March 2004.
    c->clear();
    c->set(Calendar::YEAR, 2004);
    c->set(Calendar::MONTH, Calendar::MARCH);
    c->set(Calendar::DAY_OF_WEEK_IN_MONTH, 2);
    c->set(Calendar::DAY_OF_WEEK, Calendar::TUESDAY);
    EXPECT_EQ(ymd(c), "2004-3-9");
    // Day 60 of 2004, and the later setting winning over the earlier one.
    c->clear();
    c->set(Calendar::YEAR, 2004);
    c->set(Calendar::DATE, 5);
    c->set(Calendar::DAY_OF_YEAR, 60);
    EXPECT_EQ(ymd(c), "2004-2-29");
    c->set(Calendar::MONTH, Calendar::MAY);
    c->set(Calendar::DATE, 5);
    EXPECT_EQ(ymd(c), "2004-5-5");
    // With nothing set: 1 January 1970 at 00:00 in the zone.
    const GregorianCalendarPtr paris = calendar("ECT");
    paris->clear();
    EXPECT_EQ(paris->getTimeInMillis(), -H);
    EXPECT_EQ(ymd(paris), "1970-1-1");
}

// Weeks start on Monday here: a Sunday is the last day of its week, and the last days of 2012
// (a leap year that starts on a Sunday) belong to the first week of 2013.
TEST(GregorianCalendarTest, WeeksStartingOnMonday) {
    const GregorianCalendarPtr c = calendar();
    c->clear();
    c->set(Calendar::YEAR, 2001);
    c->set(Calendar::MONTH, Calendar::MAY);
    c->set(Calendar::WEEK_OF_MONTH, 2);
    c->set(Calendar::DAY_OF_WEEK, Calendar::SUNDAY);
    EXPECT_EQ(ymd(c), "2001-5-13");
    EXPECT_EQ(c->get(Calendar::WEEK_OF_MONTH), 2);
    c->clear();
    c->set(Calendar::YEAR, 2001);
    c->set(Calendar::WEEK_OF_YEAR, 10);
    c->set(Calendar::DAY_OF_WEEK, Calendar::SUNDAY);
    EXPECT_EQ(ymd(c), "2001-3-11");
    EXPECT_EQ(c->get(Calendar::WEEK_OF_YEAR), 10);
    c->clear();
    c->set(Calendar::YEAR, 2004);
    c->set(Calendar::MONTH, Calendar::FEBRUARY);
    c->set(Calendar::DAY_OF_WEEK_IN_MONTH, 1);
    c->set(Calendar::DAY_OF_WEEK, Calendar::SUNDAY);
    EXPECT_EQ(ymd(c), "2004-2-1");

    struct Case {
        std::int64_t time;
        std::int32_t week;
    };
    for (const Case& k : {Case{1356912000000, 1},    // Monday 31 December 2012
                          Case{1356825600000, 52},   // Sunday 30 December 2012
                          Case{1325376000000, 52},   // Sunday 1 January 2012, the last week of 2011
                          Case{1325462400000, 1}}) { // Monday 2 January 2012
        EXPECT_EQ(at(k.time)->get(Calendar::WEEK_OF_YEAR), k.week) << k.time;
    }
}

TEST(GregorianCalendarTest, ZoneOffsetSetByTheCaller) {
    const GregorianCalendarPtr c = calendar("JST");
    c->clear();
    setDate(c, 1970, Calendar::JANUARY, 2);
    c->set(Calendar::ZONE_OFFSET, H);
    EXPECT_EQ(c->getTimeInMillis(), DAY - H);
    c->clear();
    setDate(c, 1970, Calendar::JANUARY, 2);
    EXPECT_EQ(c->getTimeInMillis(), DAY - 9 * H);
    c->set(Calendar::DST_OFFSET, H);
    EXPECT_EQ(c->getTimeInMillis(), DAY - 10 * H);
    // In summer the zone's daylight part still applies: 1 July 2001 00:00 at UTC+0 plus one hour.
    const GregorianCalendarPtr paris = calendar("ECT");
    paris->clear();
    setDate(paris, 2001, Calendar::JULY, 1);
    paris->set(Calendar::ZONE_OFFSET, 0);
    EXPECT_EQ(paris->getTimeInMillis(), 993945600000 - H);
}

// Hours and smaller units move the time by the amount across both changes of the year; half days
// and days keep the wall clock. Paris rule: daylight time from 02:00 on the last Sunday of March
// to 02:00 daylight time on the last Sunday of October; New York (the rule before 2007): from
// 02:00 on the first Sunday of April to 02:00 daylight time on the last Sunday of October. Start
// and result times from OpenJDK 17's GregorianCalendar on the same SimpleTimeZones.
TEST(GregorianCalendarTest, AddingAcrossDaylightSavingChanges) {
    const TimeZonePtr paris(new util::SimpleTimeZone(H, str("ECT"), 2, -1, 1, 2 * H, 9, -1, 1, 2 * H, H));
    const TimeZonePtr newYork(new util::SimpleTimeZone(-5 * H, str("EST"), 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H));
    struct Row {
        const TimeZonePtr* zone;
        std::int64_t start;
        std::int32_t field, amount;
        std::int64_t result;
        const char* clock;
        std::int32_t dst;
    };
    constexpr std::int64_t parisSpring = 1048984200000, parisAutumn = 1067128200000;  // 01:30 on 30 March, 26 October 2003
    constexpr std::int64_t nySpring = 1049610600000, nyAutumn = 1067149800000;        // 01:30 on 6 April, 26 October 2003
    const Row rows[] = {
        {&paris, parisSpring, Calendar::HOUR_OF_DAY, 1, 1048987800000, "3:30:0.0", H},
        {&paris, parisSpring, Calendar::MINUTE, 60, 1048987800000, "3:30:0.0", H},
        {&paris, parisSpring, Calendar::HOUR, 1, 1048987800000, "3:30:0.0", H},
        {&paris, parisSpring, Calendar::SECOND, 3600, 1048987800000, "3:30:0.0", H},
        {&paris, parisSpring, Calendar::HOUR_OF_DAY, -1, 1048980600000, "0:30:0.0", 0},
        {&paris, parisSpring, Calendar::DATE, 1, 1049067000000, "1:30:0.0", H},
        {&paris, parisSpring - 11 * H, Calendar::AM_PM, 1, 1048984200000, "1:30:0.0", 0},
        {&paris, parisAutumn, Calendar::HOUR_OF_DAY, 1, 1067131800000, "2:30:0.0", 0},
        {&paris, parisAutumn, Calendar::MINUTE, 60, 1067131800000, "2:30:0.0", 0},
        {&paris, parisAutumn, Calendar::HOUR_OF_DAY, -1, 1067124600000, "1:30:0.0", H},
        {&paris, parisAutumn, Calendar::DATE, 1, 1067214600000, "1:30:0.0", 0},
        {&paris, 1004225400000, Calendar::HOUR_OF_DAY, 1, 1004229000000, "1:30:0.0", 0},  // 01:30 daylight, 2001
        {&newYork, nySpring, Calendar::HOUR_OF_DAY, 1, 1049614200000, "3:30:0.0", H},
        {&newYork, nySpring, Calendar::MINUTE, 60, 1049614200000, "3:30:0.0", H},
        {&newYork, nySpring, Calendar::HOUR_OF_DAY, -1, 1049607000000, "0:30:0.0", 0},
        {&newYork, nySpring, Calendar::DATE, 1, 1049693400000, "1:30:0.0", H},
        {&newYork, nyAutumn, Calendar::HOUR_OF_DAY, 1, 1067153400000, "2:30:0.0", 0},
        {&newYork, nyAutumn, Calendar::SECOND, 3600, 1067153400000, "2:30:0.0", 0},
        {&newYork, nyAutumn, Calendar::HOUR_OF_DAY, -1, 1067146200000, "1:30:0.0", H},
        {&newYork, nyAutumn, Calendar::DATE, 1, 1067236200000, "1:30:0.0", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.start) + " field " + std::to_string(r.field) + " by " + std::to_string(r.amount));
        const GregorianCalendarPtr c(new GregorianCalendar(*r.zone, util::Locale::US()));
        c->setTimeInMillis(r.start);
        c->add(r.field, r.amount);
        EXPECT_EQ(c->getTimeInMillis(), r.result);
        EXPECT_EQ(hms(c), r.clock);
        EXPECT_EQ(c->get(Calendar::DST_OFFSET), r.dst);
    }

    // From fields: 01:30 on 25 March 2001 plus an hour is 03:30 daylight time.
    const GregorianCalendarPtr spring(new GregorianCalendar(paris, util::Locale::US()));
    spring->clear();
    setDate(spring, 2001, Calendar::MARCH, 25);
    spring->set(Calendar::HOUR_OF_DAY, 1);
    spring->set(Calendar::MINUTE, 30);
    spring->add(Calendar::HOUR_OF_DAY, 1);
    EXPECT_EQ(spring->getTimeInMillis(), 985483800000);
    EXPECT_EQ(hms(spring), "3:30:0.0");

    // A day keeps the wall-clock time.
    const GregorianCalendarPtr day = at(985464000000, "ECT");  // 24 March 2001, 21:00
    day->add(Calendar::DATE, 1);
    EXPECT_EQ(ymd(day), "2001-3-25");
    EXPECT_EQ(hms(day), "21:0:0.0");
    EXPECT_TRUE(day->inDaylightTime());
    EXPECT_FALSE(at(0, "ECT")->inDaylightTime());
    EXPECT_FALSE(at(993945600000)->inDaylightTime());
}

// AM_PM set or rolled after the fields were computed moves the hour (HOUR's stamp is the later of
// HOUR's and AM_PM's; 1 is PM); a later HOUR_OF_DAY still wins. Values from OpenJDK 17.
TEST(GregorianCalendarTest, AmPmMovesTheHour) {
    const GregorianCalendarPtr set = at(10 * H);
    set->set(Calendar::AM_PM, 1);
    EXPECT_EQ(set->getTimeInMillis(), 22 * H);
    EXPECT_EQ(set->get(Calendar::HOUR_OF_DAY), 22);
    const GregorianCalendarPtr rolled = at(10 * H);
    rolled->roll(Calendar::AM_PM, 1);
    EXPECT_EQ(rolled->getTimeInMillis(), 22 * H);
    const GregorianCalendarPtr back = at(22 * H);
    back->roll(Calendar::AM_PM, -1);
    EXPECT_EQ(back->getTimeInMillis(), 10 * H);
    // HOUR_OF_DAY set before AM_PM loses to HOUR (10 from the computed 22:00) with AM_PM.
    const GregorianCalendarPtr hourFirst = at(22 * H);
    hourFirst->set(Calendar::HOUR_OF_DAY, 3);
    hourFirst->set(Calendar::AM_PM, 1);
    EXPECT_EQ(hourFirst->getTimeInMillis(), 22 * H);
    const GregorianCalendarPtr amPmFirst = at(22 * H);
    amPmFirst->set(Calendar::AM_PM, 0);
    amPmFirst->set(Calendar::HOUR_OF_DAY, 15);
    EXPECT_EQ(amPmFirst->getTimeInMillis(), 15 * H);
}

TEST(GregorianCalendarTest, StampsAndSetting) {
    const GregorianCalendarPtr c = at(0);
    for (std::int32_t f = 0; f < 17; ++f) EXPECT_TRUE(c->isSet(f));
    c->clear();
    for (std::int32_t f = 0; f < 17; ++f) EXPECT_FALSE(c->isSet(f));
    c->set(Calendar::MONTH, 3);
    c->set(Calendar::MONTH, 1);
    EXPECT_TRUE(c->isSet(Calendar::MONTH));
    EXPECT_EQ(c->get(Calendar::MONTH), 1);
    EXPECT_EQ(c->getTimeInMillis(), 31 * DAY);
    // The later of two settings that fix the date wins.
    c->set(Calendar::DAY_OF_YEAR, 10);
    EXPECT_EQ(ymd(c), "1970-1-10");
    c->set(Calendar::DATE, 3);
    EXPECT_EQ(ymd(c), "1970-1-3");
    // The zone can change without invalidating anything.
    c->setTimeZone(zone("JST"));
    EXPECT_EQ(c->get(Calendar::ZONE_OFFSET), 0);
    c->setTimeInMillis(0);
    EXPECT_EQ(c->get(Calendar::HOUR_OF_DAY), 9);
    const util::DatePtr date = c->getTime();
    EXPECT_EQ(date->getTime(), 0);
    c->setTime(util::DatePtr(new util::Date(DAY)));
    EXPECT_EQ(c->getTimeInMillis(), DAY);
}

TEST(GregorianCalendarTest, ClonesAreIndependent) {
    const GregorianCalendarPtr source = at(0, "ECT");
    const GregorianCalendarPtr copy(source->clone());
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->getClass().get(), GregorianCalendar::classInfo().get());
    EXPECT_TRUE(copy->equals(ObjectPtr(source)));
    EXPECT_NE(copy->getTimeZone().get(), source->getTimeZone().get());
    EXPECT_TRUE(copy->getTimeZone()->equals(ObjectPtr(source->getTimeZone())));
    copy->set(Calendar::YEAR, 2000);
    EXPECT_EQ(copy->get(Calendar::YEAR), 2000);
    EXPECT_EQ(source->get(Calendar::YEAR), 1970);
    copy->getTimeZone()->setRawOffset(0);
    EXPECT_EQ(source->getTimeZone()->getRawOffset(), H);
}

TEST(GregorianCalendarTest, WeekDataFromTheLocaleBundle) {
    velmo::test::registerListBundle("tolv.base.java.text.resources.LocaleElements_xx",
                                    velmo::test::bundleRows({{"DateTimeElements", velmo::test::strings({"1", "1"})}}));
    const GregorianCalendarPtr xx(new GregorianCalendar(zone("GMT"), locale("xx")));
    EXPECT_EQ(xx->getFirstDayOfWeek(), Calendar::SUNDAY);
    EXPECT_EQ(xx->getMinimalDaysInFirstWeek(), 1);
    EXPECT_EQ(xx->hashCode(), 0);
    // Saturday 1 January 2005: the first week under Sunday and one day, week 53 of 2004 under
    // Monday and four days.
    xx->setTimeInMillis(1104537600000);
    EXPECT_EQ(xx->get(Calendar::WEEK_OF_YEAR), 1);
    EXPECT_EQ(at(1104537600000)->get(Calendar::WEEK_OF_YEAR), 53);
    EXPECT_EQ(at(1104537600000)->hashCode(), 2 ^ 4);
}

TEST(GregorianCalendarTest, WeekDataFallBackUncached) {
    const GregorianCalendarPtr before(new GregorianCalendar(zone("GMT"), locale("yy")));
    EXPECT_EQ(before->getFirstDayOfWeek(), Calendar::MONDAY);
    EXPECT_EQ(before->getMinimalDaysInFirstWeek(), 4);
    velmo::test::registerListBundle("tolv.base.java.text.resources.LocaleElements_yy",
                                    velmo::test::bundleRows({{"DateTimeElements", velmo::test::strings({"1", "3"})}}));
    const GregorianCalendarPtr after(new GregorianCalendar(zone("GMT"), locale("yy")));
    EXPECT_EQ(after->getFirstDayOfWeek(), Calendar::SUNDAY);
    EXPECT_EQ(after->getMinimalDaysInFirstWeek(), 3);
}

TEST(GregorianCalendarTest, BadWeekDataFallsBack) {
    velmo::test::registerListBundle("tolv.base.java.text.resources.LocaleElements_aa",
                                    velmo::test::bundleRows({{"DateTimeElements", velmo::test::strings({"1"})}}));
    velmo::test::registerListBundle("tolv.base.java.text.resources.LocaleElements_bb",
                                    velmo::test::bundleRows({{"DateTimeElements", velmo::test::strings({"x", "1"})}}));
    const velmo::test::TemporaryDirectory dir;
    dir.writeFile("tolv/base/java/text/resources/LocaleElements_cc.properties", "DateTimeElements=1\n");
    const velmo::test::WorkingDirectoryGuard inside(dir.path());
    for (const char* language : {"aa", "bb", "cc"}) {
        const GregorianCalendarPtr c(new GregorianCalendar(zone("GMT"), locale(language)));
        EXPECT_EQ(c->getFirstDayOfWeek(), Calendar::MONDAY) << language;
        EXPECT_EQ(c->getMinimalDaysInFirstWeek(), 4) << language;
    }
}

TEST(GregorianCalendarTest, InstancesAndComparisons) {
    const CalendarPtr made = Calendar::getInstance(zone("PST"), util::Locale::US());
    EXPECT_EQ(made->getClass().get(), GregorianCalendar::classInfo().get());
    EXPECT_EQ(utf8(made->getTimeZone()->getID()), "PST");
    // Made at the current time.
    const std::int64_t now = lang::System::currentTimeMillis();
    EXPECT_LE(std::abs(made->getTimeInMillis() - now), 1000);

    const GregorianCalendarPtr a = at(1000);
    const GregorianCalendarPtr b = at(2000);
    EXPECT_TRUE(a->before(ObjectPtr(b)));
    EXPECT_FALSE(b->before(ObjectPtr(a)));
    EXPECT_TRUE(b->after(ObjectPtr(a)));
    EXPECT_FALSE(a->after(ObjectPtr(a)));
    EXPECT_FALSE(a->before(ObjectPtr(new util::Date(5000))));
    EXPECT_FALSE(a->after(ObjectPtr()));

    EXPECT_TRUE(a->equals(ObjectPtr(at(1000))));
    EXPECT_FALSE(a->equals(ObjectPtr(b)));
    EXPECT_FALSE(a->equals(ObjectPtr(at(1000, "UTC"))));
    EXPECT_FALSE(a->equals(ObjectPtr(new util::Date(1000))));
    const GregorianCalendarPtr strict = at(1000);
    strict->setLenient(false);
    EXPECT_FALSE(a->equals(ObjectPtr(strict)));
    const GregorianCalendarPtr sunday = at(1000);
    sunday->setFirstDayOfWeek(Calendar::SUNDAY);
    EXPECT_FALSE(a->equals(ObjectPtr(sunday)));
    // The cutover is not compared.
    const GregorianCalendarPtr cutover = at(1000);
    cutover->setGregorianChange(util::DatePtr(new util::Date(0)));
    EXPECT_TRUE(a->equals(ObjectPtr(cutover)));
}

TEST(GregorianCalendarTest, FieldIndexesOutsideTheFields) {
    const GregorianCalendarPtr c = at(0);
    const std::string before = utf8(c->toString());
    for (std::int32_t field : {-1, 17, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(field);
        const std::string message = "Array index out of range: " + std::to_string(field);
        auto outOfRange = [](const std::function<void()>& fn) {
            return velmo::test::failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(fn);
        };
        EXPECT_EQ(outOfRange([&] { c->get(field); }), message);
        EXPECT_EQ(outOfRange([&] { c->set(field, 1); }), message);
        EXPECT_EQ(outOfRange([&] { c->isSet(field); }), message);
        EXPECT_EQ(outOfRange([&] { c->getMinimum(field); }), message);
        EXPECT_EQ(outOfRange([&] { c->getMaximum(field); }), message);
        EXPECT_EQ(outOfRange([&] { c->getGreatestMinimum(field); }), message);
        EXPECT_EQ(outOfRange([&] { c->getLeastMaximum(field); }), message);
        EXPECT_EQ(outOfRange([&] { c->boundsCheck(0, field); }), message);
        EXPECT_EQ(illegal([&] { c->add(field, 1); }), "<no message>");
        EXPECT_EQ(illegal([&] { c->roll(field, 1); }), "<no message>");
        EXPECT_EQ(illegal([&] { c->roll(field, true); }), "<no message>");
    }
    for (std::int32_t field : {Calendar::ZONE_OFFSET, Calendar::DST_OFFSET}) {
        EXPECT_EQ(illegal([&] { c->add(field, 1); }), "<no message>");
        EXPECT_EQ(illegal([&] { c->roll(field, 1); }), "<no message>");
    }
    // An amount of 0 does nothing, whatever the field.
    c->add(17, 0);
    c->roll(17, 0);
    EXPECT_EQ(utf8(c->toString()), before);
}

TEST(GregorianCalendarTest, Limits) {
    const GregorianCalendarPtr c = at(0);
    struct Case {
        std::int32_t field, minimum, greatestMinimum, leastMaximum, maximum;
    };
    const Case cases[] = {
        {Calendar::ERA, 0, 0, 1, 1},
        {Calendar::YEAR, 1, 1, 5000000, 5000000},
        {Calendar::WEEK_OF_YEAR, 1, 1, 52, 53},
        {Calendar::WEEK_OF_MONTH, 0, 0, 4, 6},
        {Calendar::DAY_OF_MONTH, 1, 1, 28, 31},
        {Calendar::DAY_OF_WEEK_IN_MONTH, -1, -1, 4, 6},
        {Calendar::HOUR, 0, 0, 11, 12},
        {Calendar::ZONE_OFFSET, -43200000, -43200000, 43200000, 43200000},
        {Calendar::DST_OFFSET, 0, 0, 3600000, 3600000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        EXPECT_EQ(c->getMinimum(k.field), k.minimum);
        EXPECT_EQ(c->getGreatestMinimum(k.field), k.greatestMinimum);
        EXPECT_EQ(c->getLeastMaximum(k.field), k.leastMaximum);
        EXPECT_EQ(c->getMaximum(k.field), k.maximum);
    }
    EXPECT_TRUE(c->boundsCheck(12, Calendar::HOUR));
    EXPECT_FALSE(c->boundsCheck(13, Calendar::HOUR));
}

TEST(GregorianCalendarTest, NullArguments) {
    auto nullPointer = [](const std::function<void()>& fn) {
        return velmo::test::failureOf<lang::NullPointerExceptionPtr>(fn);
    };
    EXPECT_EQ(nullPointer([] { GregorianCalendarPtr(new GregorianCalendar(TimeZonePtr())); }), "<no message>");
    EXPECT_EQ(nullPointer([] { GregorianCalendarPtr(new GregorianCalendar(TimeZonePtr(), util::Locale::US())); }),
              "<no message>");
    const GregorianCalendarPtr c = at(0);
    EXPECT_EQ(nullPointer([&] { c->setTimeZone(TimeZonePtr()); }), "<no message>");
    EXPECT_EQ(nullPointer([&] { c->setTime(util::DatePtr()); }), "<no message>");
    EXPECT_EQ(nullPointer([&] { c->setGregorianChange(util::DatePtr()); }), "<no message>");
    EXPECT_EQ(utf8(c->getTimeZone()->getID()), "GMT");
}

TEST(GregorianCalendarTest, TheBaseClass) {
    const CalendarPtr bare(new BareCalendar());
    for (const std::function<void()>& call : std::initializer_list<std::function<void()>>{
             [&] { bare->computeTime(); }, [&] { bare->computeFields(); }, [&] { bare->getTimeInMillis(); },
             [&] { bare->get(Calendar::YEAR); }, [&] { bare->equals(ObjectPtr(bare)); },
             [&] { bare->before(ObjectPtr(bare)); }, [&] { bare->after(ObjectPtr(bare)); },
             [&] { bare->add(Calendar::YEAR, 1); }, [&] { bare->roll(Calendar::YEAR, true); },
             [&] { bare->getMinimum(0); }, [&] { bare->getMaximum(0); }, [&] { bare->getGreatestMinimum(0); },
             [&] { bare->getLeastMaximum(0); }, [&] { bare->writeObject(io::DataOutputPtr()); },
             [&] { bare->readObject(io::DataInputPtr()); }}) {
        EXPECT_TRUE(velmo::test::notImplemented(call));
    }
    bare->set(Calendar::YEAR, 5);
    EXPECT_TRUE(bare->isSet(Calendar::YEAR));
    EXPECT_FALSE(bare->isSet(Calendar::MONTH));
}

// Inputs at the ends of the ranges: the sanitizer stage runs these too. Each row asserts what
// follows by hand from the rules; the calendar dates were worked out by a separate script from
// the day count (proleptic Gregorian, and Julian below the cutover).
TEST(GregorianCalendarTest, ExtremeInputs) {
    // 2^31 - 1 days after 1 January 1970: Friday 11 July 5881580.
    const GregorianCalendarPtr far = at(0);
    far->add(Calendar::DATE, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ymd(far), "5881580-7-11");
    EXPECT_EQ(far->get(Calendar::DAY_OF_WEEK), Calendar::FRIDAY);
    EXPECT_EQ(hms(far), "0:0:0.0");

    // The largest time: Sunday 17 August 292278994, 07:12:55.807.
    const GregorianCalendarPtr largest = at(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ymd(largest), "292278994-8-17");
    EXPECT_EQ(hms(largest), "7:12:55.807");
    EXPECT_EQ(largest->get(Calendar::DAY_OF_WEEK), Calendar::SUNDAY);

    // Both ends of the time range in GMT and in zones of +1 h and -1 h, where time + offset leaves
    // the 64-bit range; expected values from OpenJDK 17's GregorianCalendar on SimpleTimeZones of
    // these offsets.
    struct End {
        std::int64_t time;
        std::int32_t offset;
        const char* date;
        const char* clock;
        std::int32_t dayOfWeek, dayOfYear;
    };
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const End ends[] = {
        {kMin, 0, "292269055-12-2 BC", "16:47:4.192", Calendar::SUNDAY, 336},
        {kMin, H, "292269055-12-2 BC", "17:47:4.192", Calendar::SUNDAY, 336},
        {kMin, -H, "292269055-12-2 BC", "15:47:4.192", Calendar::SUNDAY, 336},
        {kMax, 0, "292278994-8-17", "7:12:55.807", Calendar::SUNDAY, 229},
        {kMax, H, "292278994-8-17", "8:12:55.807", Calendar::SUNDAY, 229},
        {kMax, -H, "292278994-8-17", "6:12:55.807", Calendar::SUNDAY, 229},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(std::to_string(e.time) + " at " + std::to_string(e.offset));
        const GregorianCalendarPtr c(
            new GregorianCalendar(TimeZonePtr(new util::SimpleTimeZone(e.offset, str("X"))), util::Locale::US()));
        c->setTimeInMillis(e.time);
        EXPECT_EQ(ymd(c), e.date);
        EXPECT_EQ(hms(c), e.clock);
        EXPECT_EQ(c->get(Calendar::DAY_OF_WEEK), e.dayOfWeek);
        EXPECT_EQ(c->get(Calendar::DAY_OF_YEAR), e.dayOfYear);
        EXPECT_EQ(c->get(Calendar::ZONE_OFFSET), e.offset);
    }

    // Only the ranges of the fields are known for these.
    auto expectFieldsInRange = [](const CalendarPtr& c) {
        EXPECT_TRUE(c->get(Calendar::ERA) == 0 || c->get(Calendar::ERA) == 1);
        EXPECT_GE(c->get(Calendar::MONTH), 0);
        EXPECT_LE(c->get(Calendar::MONTH), 11);
        EXPECT_GE(c->get(Calendar::DATE), 1);
        EXPECT_LE(c->get(Calendar::DATE), 31);
        EXPECT_GE(c->get(Calendar::DAY_OF_WEEK), 1);
        EXPECT_LE(c->get(Calendar::DAY_OF_WEEK), 7);
        EXPECT_GE(c->get(Calendar::HOUR_OF_DAY), 0);
        EXPECT_LE(c->get(Calendar::HOUR_OF_DAY), 23);
    };
    const GregorianCalendarPtr year = at(0);
    year->set(Calendar::YEAR, std::numeric_limits<std::int32_t>::max());
    expectFieldsInRange(year);
    year->set(Calendar::YEAR, std::numeric_limits<std::int32_t>::min());
    expectFieldsInRange(year);
    year->set(Calendar::ERA, GregorianCalendar::BC);
    year->set(Calendar::YEAR, std::numeric_limits<std::int32_t>::min());
    expectFieldsInRange(year);
    const GregorianCalendarPtr fields = at(0);
    for (std::int32_t f : {Calendar::MONTH, Calendar::DATE, Calendar::HOUR_OF_DAY, Calendar::MINUTE,
                           Calendar::MILLISECOND, Calendar::WEEK_OF_YEAR, Calendar::DAY_OF_WEEK_IN_MONTH}) {
        fields->clear();
        fields->set(f, std::numeric_limits<std::int32_t>::max());
        expectFieldsInRange(fields);
        fields->set(f, std::numeric_limits<std::int32_t>::min());
        expectFieldsInRange(fields);
    }
    const GregorianCalendarPtr wrapped = at(std::numeric_limits<std::int64_t>::max(), "JST");
    expectFieldsInRange(wrapped);
    wrapped->add(Calendar::YEAR, std::numeric_limits<std::int32_t>::max());
    expectFieldsInRange(wrapped);
    wrapped->add(Calendar::MONTH, std::numeric_limits<std::int32_t>::min());
    expectFieldsInRange(wrapped);
    wrapped->add(Calendar::MILLISECOND, std::numeric_limits<std::int32_t>::min());
    expectFieldsInRange(wrapped);
    for (std::int32_t f = 0; f < 15; ++f) {
        wrapped->roll(f, std::numeric_limits<std::int32_t>::max());
        expectFieldsInRange(wrapped);
    }
    const GregorianCalendarPtr odd = at(0);
    odd->setFirstDayOfWeek(std::numeric_limits<std::int32_t>::min());
    odd->setMinimalDaysInFirstWeek(std::numeric_limits<std::int32_t>::max());
    odd->setTimeInMillis(1104537600000);
    expectFieldsInRange(odd);
    for (std::int32_t f = 0; f < 15; ++f) odd->roll(f, -7);
    expectFieldsInRange(odd);
}
