// The OpenJDK tables: zone offsets, fields from times, times from fields and field arithmetic.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <sstream>
#include <string>

#include "CalendarOracleTables.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/SimpleTimeZone.h"
#include "tolv/base/java/util/TimeZoneData.h"

using namespace tolv::base::java;
using util::Calendar;
using util::GregorianCalendar;
using util::GregorianCalendarPtr;

using velmo::test::str;
namespace {

constexpr std::int32_t H = 3600000;

// The zones the generator made: GMT, the Paris rule and the Sydney rule.
util::TimeZonePtr calendarZone(int z) {
    switch (z) {
        case 0:
            return util::TimeZonePtr(new util::SimpleTimeZone(0, str("GMT")));
        case 1:
            return util::TimeZonePtr(new util::SimpleTimeZone(H, str("ECT"), 2, -1, 1, 2 * H, 9, -1, 1, 2 * H, H));
        default:
            return util::TimeZonePtr(
                new util::SimpleTimeZone(10 * H, str("AET"), 9, -1, 1, 2 * H, 2, -1, 1, 3 * H, H));
    }
}

constexpr std::int32_t kWeeks[2][2] = {{2, 4}, {1, 1}};

GregorianCalendarPtr calendar(int zone, int week) {
    GregorianCalendarPtr c(new GregorianCalendar(calendarZone(zone), util::Locale::US()));
    c->setFirstDayOfWeek(kWeeks[week][0]);
    c->setMinimalDaysInFirstWeek(kWeeks[week][1]);
    return c;
}

std::string fieldsText(const std::int32_t* fields) {
    std::ostringstream out;
    for (int f = 0; f < 17; ++f) out << (f > 0 ? "," : "") << fields[f];
    return out.str();
}

void expectFieldsOfTimes() {
    for (const OracleFieldsRow& row : kOracleFields) {
        const GregorianCalendarPtr c = calendar(row.zone, row.week);
        c->setTimeInMillis(row.time);
        std::int32_t fields[17];
        for (int f = 0; f < 17; ++f) fields[f] = c->get(f);
        EXPECT_EQ(fieldsText(fields), fieldsText(row.fields))
            << "zone " << row.zone << " week " << row.week << " time " << row.time;
    }
}

}  // namespace

TEST(CalendarOracleTest, OffsetsAndHashesOfTheBaseZones) {
    for (const OracleZone& z : kOracleZones) {
        EXPECT_EQ(util::TimeZoneData::get(str(z.id))->hashCode(), z.hash) << z.id;
    }
    EXPECT_EQ(kOracleZones[17].hash, 3600011);
    for (const OracleOffsetRow& row : kOracleOffsets) {
        const util::TimeZonePtr zone = util::TimeZoneData::get(str(kOracleZones[row.zone].id));
        EXPECT_EQ(zone->getOffset(GregorianCalendar::AD, row.year, row.month, row.day, row.dayOfWeek, row.millis),
                  row.offset)
            << kOracleZones[row.zone].id << " " << row.year << "-" << row.month + 1 << "-" << row.day << " "
            << row.millis;
    }
}

TEST(CalendarOracleTest, FieldsOfTimes) { expectFieldsOfTimes(); }

TEST(CalendarOracleTest, FieldsOfTimesUnderTurkishProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
    expectFieldsOfTimes();
    std::setlocale(LC_ALL, "C");
}

TEST(CalendarOracleTest, FieldsOfTimesUnderGermanProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    expectFieldsOfTimes();
    std::setlocale(LC_ALL, "C");
}

TEST(CalendarOracleTest, TimesOfFields) {
    for (const OracleTimeRow& row : kOracleTimes) {
        const GregorianCalendarPtr c = calendar(row.zone, 0);
        c->clear();
        c->set(Calendar::YEAR, row.year);
        c->set(Calendar::MONTH, row.month);
        c->set(Calendar::DATE, row.date);
        c->set(Calendar::HOUR_OF_DAY, row.hour);
        c->set(Calendar::MINUTE, row.minute);
        c->set(Calendar::SECOND, row.second);
        c->set(Calendar::MILLISECOND, row.millisecond);
        EXPECT_EQ(c->getTimeInMillis(), row.time) << "zone " << row.zone << " " << row.year << "-" << row.month + 1
                                                  << "-" << row.date << " " << row.hour << ":" << row.minute;
    }
}

TEST(CalendarOracleTest, TimesOfFieldCombinations) {
    static constexpr std::int32_t kFieldsOf[4][4] = {
        {Calendar::YEAR, Calendar::DAY_OF_YEAR, -1, -1},
        {Calendar::YEAR, Calendar::WEEK_OF_YEAR, Calendar::DAY_OF_WEEK, -1},
        {Calendar::YEAR, Calendar::MONTH, Calendar::WEEK_OF_MONTH, Calendar::DAY_OF_WEEK},
        {Calendar::YEAR, Calendar::MONTH, Calendar::DAY_OF_WEEK_IN_MONTH, Calendar::DAY_OF_WEEK},
    };
    for (const OracleCombinationRow& row : kOracleCombinations) {
        const GregorianCalendarPtr c = calendar(0, row.week);
        c->clear();
        for (int f = 0; f < 4 && kFieldsOf[row.kind][f] >= 0; ++f) c->set(kFieldsOf[row.kind][f], row.values[f]);
        EXPECT_EQ(c->getTimeInMillis(), row.time) << "kind " << row.kind << " week " << row.week << " values "
                                                  << row.values[0] << "," << row.values[1] << "," << row.values[2]
                                                  << "," << row.values[3];
    }
}

TEST(CalendarOracleTest, AddAndRoll) {
    static constexpr std::int32_t kFieldOf[5] = {Calendar::YEAR, Calendar::MONTH, Calendar::DATE, Calendar::MONTH,
                                                 Calendar::DAY_OF_MONTH};
    for (const OracleArithmeticRow& row : kOracleArithmetic) {
        const GregorianCalendarPtr c = calendar(0, 0);
        c->setTimeInMillis(row.start);
        if (row.op < 3) {
            c->add(kFieldOf[row.op], row.amount);
        } else {
            c->roll(kFieldOf[row.op], row.amount);
        }
        EXPECT_EQ(c->getTimeInMillis(), row.result) << "op " << row.op << " by " << row.amount << " from " << row.start;
    }
}
