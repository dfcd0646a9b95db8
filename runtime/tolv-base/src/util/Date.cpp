#include "tolv/base/java/util/Date.h"

#include <cstdio>

#include "Wrapping.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Calendar.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/TimeZone.h"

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

// Serves every date without a calendar of its own, under its monitor; made on first use.
const CalendarPtr& staticCal() {
    static const CalendarPtr calendar(new GregorianCalendar());
    return calendar;
}

}  // namespace

Date::Date() : fastTime(lang::System::currentTimeMillis()) {}

Date::Date(std::int64_t date) : fastTime(date) {}

Date::Date(const Date& other) : Extends(other), cal(other.cal), fastTime(other.fastTime) {}

Date::~Date() = default;

std::int32_t Date::hashCode() {
    const std::int64_t t = getTime();
    return static_cast<std::int32_t>(t) ^ static_cast<std::int32_t>(t >> 32);
}

bool Date::equals(const lang::ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) && DatePtr(other)->getTime() == getTime();
}

lang::StringPtr Date::toString() { return utcText(getTime()); }

std::int32_t Date::getYear() { return getField(Calendar::YEAR) - 1900; }

void Date::setYear(std::int32_t year) { setField(Calendar::YEAR, (WrapInt(year) + 1900).v); }

std::int32_t Date::getMonth() { return getField(Calendar::MONTH); }

void Date::setMonth(std::int32_t month) { setField(Calendar::MONTH, month); }

std::int32_t Date::getDate() { return getField(Calendar::DATE); }

void Date::setDate(std::int32_t date) { setField(Calendar::DATE, date); }

std::int32_t Date::getDay() { return getField(Calendar::DAY_OF_WEEK) - Calendar::SUNDAY; }

std::int32_t Date::getHours() { return getField(Calendar::HOUR_OF_DAY); }

void Date::setHours(std::int32_t hours) { setField(Calendar::HOUR_OF_DAY, hours); }

std::int32_t Date::getMinutes() { return getField(Calendar::MINUTE); }

void Date::setMinutes(std::int32_t minutes) { setField(Calendar::MINUTE, minutes); }

std::int32_t Date::getSeconds() { return getField(Calendar::SECOND); }

void Date::setSeconds(std::int32_t seconds) { setField(Calendar::SECOND, seconds); }

std::int64_t Date::getTime() { return cal.isNull() ? fastTime : cal->getTimeInMillis(); }

void Date::setTime(std::int64_t time) {
    if (cal.isNull()) {
        fastTime = time;
    } else {
        cal->setTimeInMillis(time);
    }
}

bool Date::before(const DatePtr& when) { return getTime() < when->getTime(); }

bool Date::after(const DatePtr& when) { return getTime() > when->getTime(); }

std::int32_t Date::getTimezoneOffset() {
    WrapInt offset = 0;
    if (cal.isNull()) {
        const CalendarPtr& shared = staticCal();
        const lang::MonitorGuard guard(shared);
        shared->setTimeZone(TimeZone::getDefault());
        shared->setTimeInMillis(getTime());
        offset = WrapInt(shared->get(Calendar::ZONE_OFFSET)) + shared->get(Calendar::DST_OFFSET);
    } else {
        rezoneCalendar();
        offset = WrapInt(cal->get(Calendar::ZONE_OFFSET)) + cal->get(Calendar::DST_OFFSET);
    }
    return (-(offset / 60000)).v;
}

void Date::writeObject(const io::DataOutputPtr& out) { out->writeLong(getTime()); }

void Date::readObject(const io::DataInputPtr& in) { fastTime = in->readLong(); }

std::int32_t Date::getField(std::int32_t field) {
    if (cal.isNull()) {
        const CalendarPtr& shared = staticCal();
        const lang::MonitorGuard guard(shared);
        shared->setTimeZone(TimeZone::getDefault());
        shared->setTimeInMillis(fastTime);
        return shared->get(field);
    }
    rezoneCalendar();
    return cal->get(field);
}

void Date::rezoneCalendar() {
    const TimeZonePtr defaultZone = TimeZone::getDefault();
    if (!defaultZone->equals(lang::ObjectPtr(cal->getTimeZone()))) {
        const std::int64_t millis = cal->getTimeInMillis();
        cal->setTimeZone(defaultZone);
        cal->setTimeInMillis(millis);
    }
}

void Date::setField(std::int32_t field, std::int32_t value) {
    if (cal.isNull()) {
        cal = CalendarPtr(new GregorianCalendar());
        cal->setTimeInMillis(fastTime);
    }
    cal->set(field, value);
}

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
