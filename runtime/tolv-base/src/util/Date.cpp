#include "tolv/base/java/util/Date.h"

#include <cstdio>

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace tolv::base::java::util {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

// Proleptic Gregorian year, month (1-12) and day of the day count since 1970-01-01.
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

Date::Date() : time(lang::System::currentTimeMillis()) {}

Date::~Date() = default;

lang::StringPtr Date::toString() { return utcText(time); }

lang::StringPtr Date::utcText(std::int64_t millis) {
    static const char* const kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::int64_t days = floorDiv(millis, 86400000);
    const std::int64_t secondOfDay = floorDiv(millis, 1000) - days * 86400;
    std::int64_t year = 0;
    int month = 1;
    int day = 1;
    civilFromDays(days, year, month, day);
    const auto weekday = static_cast<std::size_t>(days - floorDiv(days, 7) * 7);
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d GMT %lld", kDays[weekday], kMonths[month - 1], day,
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60), static_cast<long long>(year));
    return lang::String::fromUTF8(text);
}

TOLV_REGISTER_CLASS_AT_LOAD(Date)

}  // namespace tolv::base::java::util
