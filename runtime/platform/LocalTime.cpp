#include "runtime/platform/LocalTime.h"

#include <time.h>

namespace com::kest::platform {

namespace {

// Leap years from year 1 up to and including year y (y >= 0).
std::int64_t leapYearsThrough(std::int64_t y) { return y / 4 - y / 100 + y / 400; }

bool isLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Seconds west of UTC in standard time.
std::int64_t standardBias() {
    ::tzset();
    return static_cast<std::int64_t>(::timezone);
}

}  // namespace

std::int64_t mktime(const std::tm* time) {
    if (time == nullptr || time->tm_mon < 0 || time->tm_mon > 11 || time->tm_year < 70) return -1;
    static constexpr std::int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int64_t year = static_cast<std::int64_t>(time->tm_year) + 1900;
    std::int64_t days = 365 * (year - 1970) + leapYearsThrough(year - 1) - leapYearsThrough(1969);
    for (std::int32_t m = 0; m < time->tm_mon; ++m) days += kMonthDays[m];
    if (time->tm_mon > 1 && isLeapYear(year)) days += 1;
    days += static_cast<std::int64_t>(time->tm_mday) - 1;
    return static_cast<std::int64_t>(time->tm_sec) + 60 * static_cast<std::int64_t>(time->tm_min) +
           3600 * static_cast<std::int64_t>(time->tm_hour) + 86400 * days + standardBias();
}

std::int64_t makeTimeFields(std::int32_t yearsSince1900, std::int32_t month, std::int32_t day, std::int32_t hour,
                            std::int32_t minute, std::int32_t second) {
    std::tm fields{};
    fields.tm_year = yearsSince1900;
    fields.tm_mon = month;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return platform::mktime(&fields);  // qualified: ADL would pick std::mktime for a non-const tm
}

std::int64_t systemTimeToSeconds(const SystemTime* time) {
    if (time == nullptr) return -1;
    return makeTimeFields(time->year - 1900, time->month - 1, time->day, time->hour, time->minute, time->second);
}

}  // namespace com::kest::platform
