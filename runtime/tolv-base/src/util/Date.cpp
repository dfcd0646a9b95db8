#include "tolv/base/java/util/Date.h"

#include "Wrapping.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Calendar.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/text/DateFormat.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/TimeZone.h"

namespace tolv::base::java::util {

namespace {

// Serves every date without a calendar of its own, under its monitor; made on first use.
const CalendarPtr& staticCal() {
    static const CalendarPtr calendar(new GregorianCalendar());
    return calendar;
}

// The formatters of toString and toGMTString, made by their first use: every SimpleDateFormat makes
// a Date for its two-digit window, so a Date constructor must never build them. Used only inside
// their monitors.
LocalePtr englishUS() {
    return LocalePtr(new Locale(lang::String::fromUTF8("en"), lang::String::fromUTF8("US"), lang::String::fromUTF8("")));
}

const text::SimpleDateFormatPtr& simpleFormatter() {
    static const text::SimpleDateFormatPtr formatter(
        new text::SimpleDateFormat(lang::String::fromUTF8("EEE MMM dd HH:mm:ss zzz yyyy"), englishUS()));
    return formatter;
}

const text::SimpleDateFormatPtr& gmtFormatter() {
    static const text::SimpleDateFormatPtr formatter = [] {
        const text::SimpleDateFormatPtr f(
            new text::SimpleDateFormat(lang::String::fromUTF8("d MMM yyyy HH:mm:ss 'GMT'"), englishUS()));
        // A long identifier outside the table: the zone of offset 0 without daylight saving.
        f->setTimeZone(TimeZone::getTimeZone(lang::String::fromUTF8("Africa/Casablanca")));
        return f;
    }();
    return formatter;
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

// The formats take a reference; a date of the same time serves, as this one may live on the stack.
lang::StringPtr Date::toString() {
    const text::SimpleDateFormatPtr& formatter = simpleFormatter();
    const lang::MonitorGuard guard(formatter);
    formatter->setTimeZone(TimeZone::getDefault());
    return formatter->format(DatePtr(new Date(getTime())));
}

lang::StringPtr Date::toLocaleString() {
    return text::DateFormat::getDateTimeInstance()->format(DatePtr(new Date(getTime())));
}

lang::StringPtr Date::toGMTString() {
    const text::SimpleDateFormatPtr& formatter = gmtFormatter();
    const lang::MonitorGuard guard(formatter);
    return formatter->format(DatePtr(new Date(getTime())));
}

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

TOLV_REGISTER_CLASS_AT_LOAD(Date)

}  // namespace tolv::base::java::util
