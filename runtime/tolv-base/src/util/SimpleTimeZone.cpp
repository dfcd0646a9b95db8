#include "tolv/base/java/util/SimpleTimeZone.h"

#include <algorithm>

#include "Wrapping.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Calendar.h"
#include "tolv/base/java/util/GregorianCalendar.h"

namespace tolv::base::java::util {

using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

constexpr std::int8_t kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int8_t kLeapMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

[[noreturn]] void throwIllegal() { throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException()); }

[[noreturn]] void throwIllegal(const char* prefix, const char* what, std::int32_t value) {
    throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(
        String::fromUTF8("Illegal ") + prefix + " " + what + " " + value));
}

// The day-of-week-in-month form of one rule.
void makeCompatible(std::int32_t mode, std::int32_t& day, std::int32_t& dayOfWeek) {
    switch (mode) {
        case SimpleTimeZone::DOM_MODE:
            day = day / 7 + 1;
            dayOfWeek = Calendar::SUNDAY;
            break;
        case SimpleTimeZone::DOW_GE_DOM_MODE:
            if (day != 1) day = day / 7 + 1;
            break;
        case SimpleTimeZone::DOW_LE_DOM_MODE:
            day = day < 30 ? day / 7 + 1 : -1;
            break;
        default:
            break;
    }
}

}  // namespace

SimpleTimeZone::SimpleTimeZone(std::int32_t rawOffsetMillis, const StringPtr& id) : rawOffset(rawOffsetMillis) {
    setID(id);
}

SimpleTimeZone::SimpleTimeZone(std::int32_t rawOffsetMillis, const StringPtr& id, std::int32_t startMonthValue,
                               std::int32_t startDayValue, std::int32_t startDayOfWeekValue,
                               std::int32_t startTimeValue, std::int32_t endMonthValue, std::int32_t endDayValue,
                               std::int32_t endDayOfWeekValue, std::int32_t endTimeValue,
                               std::int32_t dstSavingsValue)
    : startMonth(startMonthValue),
      startDay(startDayValue),
      startDayOfWeek(startDayOfWeekValue),
      startTime(startTimeValue),
      endMonth(endMonthValue),
      endDay(endDayValue),
      endDayOfWeek(endDayOfWeekValue),
      endTime(endTimeValue),
      rawOffset(rawOffsetMillis),
      dstSavings(dstSavingsValue) {
    setID(id);
    decodeRules();
    if (dstSavings <= 0) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException("Illegal DST savings of " + String::valueOf(dstSavings)));
    }
}

SimpleTimeZone::SimpleTimeZone(const SimpleTimeZone& other) = default;

SimpleTimeZone::~SimpleTimeZone() = default;

std::int32_t SimpleTimeZone::hashCode() {
    const lang::MonitorGuard guard(this);
    return startMonth ^ startDay ^ startDayOfWeek ^ startTime ^ endMonth ^ endDay ^ endDayOfWeek ^ endTime ^ rawOffset;
}

bool SimpleTimeZone::equals(const ObjectPtr& other) {
    if (other.get() == static_cast<Object*>(this)) return true;
    if (!instanceOf(other, classInfo().get())) return false;
    const SimpleTimeZonePtr that(other);
    return getID()->equals(ObjectPtr(that->getID())) && rawOffset == that->rawOffset &&
           useDaylight == that->useDaylight && dstSavings == that->dstSavings && startMode == that->startMode &&
           startMonth == that->startMonth && startDay == that->startDay &&
           startDayOfWeek == that->startDayOfWeek && startTime == that->startTime && endMode == that->endMode &&
           endMonth == that->endMonth && endDay == that->endDay && endDayOfWeek == that->endDayOfWeek &&
           endTime == that->endTime && startYear == that->startYear;
}

StringPtr SimpleTimeZone::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer(getClass()->getName()));
    auto field = [&text](const char* name, std::int32_t value) {
        text->append(String::fromUTF8(name));
        text->append(value);
    };
    text->append(String::fromUTF8("[id="));
    text->append(getID());
    field(",offset=", rawOffset);
    field(",dstSavings=", dstSavings);
    text->append(String::fromUTF8(",useDaylight="));
    text->append(useDaylight);
    field(",startYear=", startYear);
    field(",startMode=", startMode);
    field(",startMonth=", startMonth);
    field(",startDay=", startDay);
    field(",startDayOfWeek=", startDayOfWeek);
    field(",startTime=", startTime);
    field(",endMode=", endMode);
    field(",endMonth=", endMonth);
    field(",endDay=", endDay);
    field(",endDayOfWeek=", endDayOfWeek);
    field(",endTime=", endTime);
    text->append(u']');
    return text->toString();
}

std::int32_t SimpleTimeZone::getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
                                       std::int32_t dayOfWeek, std::int32_t millis) {
    if (era != GregorianCalendar::AD && era != GregorianCalendar::BC) throwIllegal();
    if (month < Calendar::JANUARY || month > Calendar::DECEMBER) throwIllegal();
    if (day < 1 || day > kLeapMonthLength[month]) throwIllegal();
    if (dayOfWeek < Calendar::SUNDAY || dayOfWeek > Calendar::SATURDAY) throwIllegal();
    if (millis < 0 || millis >= millisPerDay) throwIllegal();

    if (!useDaylight || year < startYear || era != GregorianCalendar::AD) return rawOffset;
    const bool southern = startMonth > endMonth;
    const std::int32_t s = compareToRule(month, day, dayOfWeek, millis, startMode, startMonth, startDayOfWeek,
                                         startDay, startTime);
    // The end rule's time is daylight time; the sum is not carried into the next day.
    const std::int32_t e = compareToRule(month, day, dayOfWeek, (WrapInt(millis) + dstSavings).v, endMode, endMonth,
                                         endDayOfWeek, endDay, endTime);
    const bool daylight = southern ? (s >= 0 || e < 0) : (s >= 0 && e < 0);
    return daylight ? (WrapInt(rawOffset) + dstSavings).v : rawOffset;
}

std::int32_t SimpleTimeZone::compareToRule(std::int32_t month, std::int32_t dayOfMonth, std::int32_t dayOfWeek,
                                           std::int32_t millis, std::int32_t ruleMode, std::int32_t ruleMonth,
                                           std::int32_t ruleDayOfWeek, std::int32_t ruleDay,
                                           std::int32_t ruleMillis) {
    if (month < ruleMonth) return -1;
    if (month > ruleMonth) return 1;
    const WrapInt dom = dayOfMonth;
    const WrapInt dow = dayOfWeek;
    const WrapInt ruleDow = ruleDayOfWeek;
    const WrapInt rDay = ruleDay;
    WrapInt r = 0;
    switch (ruleMode) {
        case DOM_MODE:
            r = rDay;
            break;
        case DOW_IN_MONTH_MODE:
            if (ruleDay > 0) {
                r = rDay * 7 - 6 + (dom - dow + ruleDow + 6) % 7;
            } else {
                // The common-year length, also for February of a leap year.
                const WrapInt length = kMonthLength[month];
                r = length + (rDay + 1) * 7 - (length - dom + dow - ruleDow + 7) % 7;
            }
            break;
        case DOW_GE_DOM_MODE:
            r = rDay + (dom - dow - rDay + ruleDow + 49) % 7;
            break;
        case DOW_LE_DOM_MODE:
            r = rDay - (dow - dom - ruleDow + rDay + 49) % 7;
            break;
        default:
            break;
    }
    if (dom < r) return -1;
    if (dom > r) return 1;
    if (millis < ruleMillis) return -1;
    if (millis > ruleMillis) return 1;
    return 0;
}

void SimpleTimeZone::setRawOffset(std::int32_t offsetMillis) { rawOffset = offsetMillis; }

std::int32_t SimpleTimeZone::getRawOffset() { return rawOffset; }

bool SimpleTimeZone::useDaylightTime() { return useDaylight; }

bool SimpleTimeZone::inDaylightTime(const DatePtr& date) {
    if (date.isNull()) lang::detail::throwNullPointer();
    const GregorianCalendarPtr calendar(new GregorianCalendar(TimeZonePtr(this)));
    calendar->setTime(date);
    return calendar->inDaylightTime();
}

void SimpleTimeZone::setStartYear(std::int32_t year) { startYear = year; }

void SimpleTimeZone::setStartRule(std::int32_t month, std::int32_t day, std::int32_t dayOfWeek, std::int32_t time) {
    startMonth = month;
    startDay = day;
    startDayOfWeek = dayOfWeek;
    startTime = time;
    decodeStartRule();
}

void SimpleTimeZone::setEndRule(std::int32_t month, std::int32_t day, std::int32_t dayOfWeek, std::int32_t time) {
    endMonth = month;
    endDay = day;
    endDayOfWeek = dayOfWeek;
    endTime = time;
    decodeEndRule();
}

void SimpleTimeZone::decodeRules() {
    decodeStartRule();
    decodeEndRule();
}

void SimpleTimeZone::decodeStartRule() { decodeRule("start", startMonth, startDay, startDayOfWeek, startTime, startMode); }

void SimpleTimeZone::decodeEndRule() { decodeRule("end", endMonth, endDay, endDayOfWeek, endTime, endMode); }

void SimpleTimeZone::decodeRule(const char* prefix, std::int32_t& month, std::int32_t& day, std::int32_t& dayOfWeek,
                                std::int32_t time, std::int32_t& mode) {
    useDaylight = startDay != 0 && endDay != 0;
    if (day == 0) return;
    if (month < Calendar::JANUARY || month > Calendar::DECEMBER) throwIllegal(prefix, "month", month);
    // 24:00 is a valid time of day here.
    if (time < 0 || time > millisPerDay) throwIllegal(prefix, "time", time);
    if (dayOfWeek == 0) {
        mode = DOM_MODE;
    } else {
        if (dayOfWeek > 0) {
            mode = DOW_IN_MONTH_MODE;
        } else {
            dayOfWeek = (-WrapInt(dayOfWeek)).v;
            if (day > 0) {
                mode = DOW_GE_DOM_MODE;
            } else {
                day = (-WrapInt(day)).v;
                mode = DOW_LE_DOM_MODE;
            }
        }
        if (dayOfWeek > Calendar::SATURDAY) throwIllegal(prefix, "day of week", dayOfWeek);
    }
    if (mode == DOW_IN_MONTH_MODE) {
        if (day < -5 || day > 5) throwIllegal(prefix, "day of week in month", day);
    } else if (day > kMonthLength[month]) {
        // 29 February is refused; a day of 0 or less is not.
        throwIllegal(prefix, "day", day);
    }
}

void SimpleTimeZone::makeRulesCompatible() {
    makeCompatible(startMode, startDay, startDayOfWeek);
    makeCompatible(endMode, endDay, endDayOfWeek);
}

lang::ByteArrayPtr SimpleTimeZone::packRules() {
    return lang::ByteArrayPtr(new lang::ByteArray{static_cast<std::int8_t>(startDay), static_cast<std::int8_t>(startDayOfWeek),
                                                  static_cast<std::int8_t>(endDay), static_cast<std::int8_t>(endDayOfWeek)});
}

void SimpleTimeZone::unpackRules(const lang::ByteArrayPtr& rules) {
    if (rules->length < 4) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(std::max(rules->length, 0)));
    }
    startDay = (*rules)[0];
    startDayOfWeek = (*rules)[1];
    endDay = (*rules)[2];
    endDayOfWeek = (*rules)[3];
}

void SimpleTimeZone::writeObject(const io::DataOutputPtr&) { lang::throwNotImplemented(); }

void SimpleTimeZone::readObject(const io::DataInputPtr&) { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(SimpleTimeZone)

}  // namespace tolv::base::java::util
