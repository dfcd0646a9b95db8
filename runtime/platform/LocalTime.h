#pragma once
// Local broken-down time to seconds since 1970 UTC, in 64 bits. Only the zone's standard offset
// applies: daylight saving is never added.
#include <cstdint>
#include <ctime>

namespace com::kest::platform {

// The device's system-time record: month 1 to 12.
struct SystemTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t weekday = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t milliseconds = 0;
};

// Seconds for the record's local time; -1 for a null record, a month outside 0 to 11 or years
// since 1900 below 70. Weekday, day of year and the daylight flag are not read.
std::int64_t mktime(const std::tm* time);

// mktime of a record with these fields (years since 1900, month 0 to 11).
std::int64_t makeTimeFields(std::int32_t yearsSince1900, std::int32_t month, std::int32_t day, std::int32_t hour,
                            std::int32_t minute, std::int32_t second);

// makeTimeFields of the record's fields; -1 for null. Weekday and milliseconds are ignored.
std::int64_t systemTimeToSeconds(const SystemTime* time);

}  // namespace com::kest::platform
