#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cstdint>

#include "runtime/platform/LocalTime.h"

using namespace com::kest::platform;

namespace {
void useZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

struct Case {
    std::int32_t years, month, day, hour, minute, second;
    std::int64_t seconds;
};
}  // namespace

// Expected seconds from Python's calendar.timegm of the same UTC fields.
TEST(LocalTimeTest, SecondsOfLocalTimeInUtc) {
    useZone("UTC0");
    const Case cases[] = {
        {70, 0, 1, 0, 0, 0, 0},
        {80, 0, 1, 0, 0, 0, 315532800},
        {100, 2, 1, 0, 0, 0, 951868800},
        {140, 1, 29, 0, 0, 0, 2214086400},   // a leap day after 2038
        {138, 0, 19, 3, 14, 8, 2147483648},  // one second past the 32-bit end
        {200, 0, 1, 0, 0, 0, 4102444800},    // 2100 is no leap year
        {70, 12, 1, 0, 0, 0, -1},
        {70, -1, 1, 0, 0, 0, -1},
        {69, 11, 31, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeTimeFields(c.years, c.month, c.day, c.hour, c.minute, c.second), c.seconds)
            << c.years << "-" << c.month << "-" << c.day;
    }
}

TEST(LocalTimeTest, ReadsOnlyTheFieldsOfTheDate) {
    useZone("UTC0");
    std::tm fields{};
    fields.tm_year = 100;
    fields.tm_mon = 2;
    fields.tm_mday = 1;
    fields.tm_wday = 5;
    fields.tm_yday = 300;
    fields.tm_isdst = 1;
    EXPECT_EQ(com::kest::platform::mktime(&fields), 951868800);
    EXPECT_EQ(com::kest::platform::mktime(nullptr), -1);
}

// Central European time is one hour east of UTC in standard time; in summer the clocks run two
// hours ahead, but only the standard hour is taken off.
TEST(LocalTimeTest, OnlyTheStandardOffsetApplies) {
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(makeTimeFields(80, 0, 1, 0, 0, 0), 315532800 - 3600);
    EXPECT_EQ(makeTimeFields(100, 6, 1, 0, 0, 0), 962409600 - 3600);
    useZone("EST5EDT");
    EXPECT_EQ(makeTimeFields(100, 6, 1, 0, 0, 0), 962409600 + 5 * 3600);
}

TEST(LocalTimeTest, SystemTimeRecordCountsMonthsFromOne) {
    useZone("UTC0");
    SystemTime time;
    time.year = 2000;
    time.month = 3;
    time.weekday = 3;
    time.day = 1;
    time.hour = 1;
    time.minute = 2;
    time.second = 3;
    time.milliseconds = 999;
    EXPECT_EQ(systemTimeToSeconds(&time), 951868800 + 3600 + 120 + 3);
    EXPECT_EQ(systemTimeToSeconds(nullptr), -1);
    time.month = 13;
    EXPECT_EQ(systemTimeToSeconds(&time), -1);
}
