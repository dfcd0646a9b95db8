#include "tolv/base/java/util/GregorianCalendar.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "Wrapping.h"
#include "base/Saturate.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Date.h"

namespace tolv::base::java::util {

using lang::ObjectPtr;

namespace {

constexpr std::int32_t kNumDays[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::int32_t kLeapNumDays[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr std::int32_t kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int32_t kLeapMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::int32_t kMinimum[17] = {0, 1, 0, 1, 0, 1, 1, 1, -1, 0, 0, 0, 0, 0, 0, -43200000, 0};
constexpr std::int32_t kGreatestMinimum[17] = {0, 1, 0, 1, 0, 1, 1, 1, -1, 0, 0, 0, 0, 0, 0, -43200000, 0};
constexpr std::int32_t kLeastMaximum[17] = {1,  5000000, 11, 52, 4,  28,  365, 7,        4,
                                            1,  11,      23, 59, 59, 999, 43200000, 3600000};
constexpr std::int32_t kMaximum[17] = {1,  5000000, 11, 53, 6,  31,  366, 7,        6,
                                       1,  12,      23, 59, 59, 999, 43200000, 3600000};

constexpr WrapLong kOneDay = GregorianCalendar::ONE_DAY;

[[noreturn]] void throwIllegal() { throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException()); }

std::int32_t limit(const std::int32_t (&table)[17], std::int32_t field) {
    if (field < 0 || field >= Calendar::FIELD_COUNT) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(field));
    }
    return table[field];
}

bool isGregorianLeap(WrapInt year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// A time as floor(time / ONE_DAY) and the millisecond of that day; no step can overflow, also at
// the ends of the 64-bit range.
struct DayAndTime {
    std::int64_t day;
    std::int32_t millis;
};

DayAndTime splitDays(std::int64_t time) {
    std::int64_t day = time / GregorianCalendar::ONE_DAY;
    std::int64_t rest = time % GregorianCalendar::ONE_DAY;
    if (rest < 0) {
        --day;
        rest += GregorianCalendar::ONE_DAY;
    }
    return {day, static_cast<std::int32_t>(rest)};
}

// The time moved by an offset, the day and the time of day apart.
DayAndTime shifted(DayAndTime t, std::int64_t offset) {
    const DayAndTime d = splitDays(t.millis + offset);
    return {(WrapLong(t.day) + d.day).v, d.millis};
}

std::int32_t julianDayToDayOfWeek(WrapLong julianDay) {
    const std::int32_t r = lowWord((julianDay + 1) % 7).v;
    return Calendar::SUNDAY + r + (r < 0 ? 7 : 0);
}

// The floor quotient's low 32 bits; remainder in [0, denominator).
WrapInt floorDivide(WrapLong numerator, std::int32_t denominator, std::int32_t& remainder) {
    if (numerator >= 0) {
        remainder = lowWord(numerator % denominator).v;
        return lowWord(numerator / denominator);
    }
    const WrapLong quotient = (numerator + 1) / denominator - 1;
    remainder = lowWord(numerator - quotient * denominator).v;
    return lowWord(quotient);
}

std::int32_t aggregateStamp(std::int32_t a, std::int32_t b) {
    return a == Calendar::UNSET || b == Calendar::UNSET ? Calendar::UNSET : std::max(a, b);
}

// A Julian day number of the Julian calendar moved to the Gregorian one; y is the year the day
// number was computed from.
WrapLong gregorianCorrected(WrapLong julianDay, std::int32_t y) {
    const double a = std::trunc(y * 0.01);
    return julianDay + com::kest::base::saturatingCast<std::int64_t>(2 - a - std::trunc(a * -0.25));
}

WrapLong julianDayMillis(WrapLong julianDay) { return (julianDay - GregorianCalendar::EPOCH_JULIAN_DAY) * kOneDay; }

WrapInt positiveMod7(WrapInt x) {
    const WrapInt r = x % 7;
    return r < 0 ? r + 7 : r;
}

}  // namespace

GregorianCalendar::GregorianCalendar() { setTimeInMillis(lang::System::currentTimeMillis()); }

GregorianCalendar::GregorianCalendar(const TimeZonePtr& zoneValue) : Extends(zoneValue, Locale::getDefault()) {
    setTimeInMillis(lang::System::currentTimeMillis());
}

GregorianCalendar::GregorianCalendar(const TimeZonePtr& zoneValue, const LocalePtr& locale) : Extends(zoneValue, locale) {
    setTimeInMillis(lang::System::currentTimeMillis());
}

GregorianCalendar::GregorianCalendar(const GregorianCalendar& other) = default;

GregorianCalendar::~GregorianCalendar() = default;

std::int32_t GregorianCalendar::hashCode() {
    const lang::MonitorGuard guard(this);
    return getFirstDayOfWeek() ^ getMinimalDaysInFirstWeek();
}

bool GregorianCalendar::equals(const ObjectPtr& other) {
    if (other.get() == static_cast<Object*>(this)) return true;
    if (!instanceOf(other, Calendar::classInfo().get())) return false;
    const CalendarPtr that(other);
    return getTimeInMillis() == that->getTimeInMillis() && isLenient() == that->isLenient() &&
           getFirstDayOfWeek() == that->getFirstDayOfWeek() &&
           getMinimalDaysInFirstWeek() == that->getMinimalDaysInFirstWeek() &&
           zone->equals(ObjectPtr(that->getTimeZone()));
}

bool GregorianCalendar::before(const ObjectPtr& when) {
    return instanceOf(when, Calendar::classInfo().get()) && getTimeInMillis() < CalendarPtr(when)->getTimeInMillis();
}

bool GregorianCalendar::after(const ObjectPtr& when) {
    return instanceOf(when, Calendar::classInfo().get()) && getTimeInMillis() > CalendarPtr(when)->getTimeInMillis();
}

void GregorianCalendar::setGregorianChange(const DatePtr& date) { gregorianCutover = date->getTime(); }

std::int32_t GregorianCalendar::weekNumber(std::int32_t dayOfPeriod, std::int32_t dayOfWeek) {
    const WrapInt periodStart = positiveMod7(WrapInt(dayOfWeek) - getFirstDayOfWeek() - dayOfPeriod + 1);
    WrapInt week = (WrapInt(dayOfPeriod) + periodStart - 1) / 7;
    if (7 - periodStart >= getMinimalDaysInFirstWeek()) week += 1;
    return week.v;
}

bool GregorianCalendar::isLeapYear(std::int32_t year) {
    const double days = static_cast<double>((WrapInt(year) - 1970).v) * 86400000.0 * 365.2422;
    const std::int64_t t = com::kest::base::saturatingCast<std::int64_t>(days);
    if (t < EARLIEST_LEAP_MILLIS) return false;
    if (t > gregorianCutover) return isGregorianLeap(year);
    return year % 4 == 0;
}

bool GregorianCalendar::inDaylightTime() {
    if (!zone->useDaylightTime()) return false;
    complete();
    return internalGet(DST_OFFSET) != 0;
}

bool GregorianCalendar::boundsCheck(std::int32_t value, std::int32_t field) {
    return getMinimum(field) <= value && value <= getMaximum(field);
}

bool GregorianCalendar::validateFields() {
    for (std::int32_t field = 0; field < FIELD_COUNT; ++field) {
        if (field == DATE || field == DAY_OF_YEAR) continue;
        if (isSet(field) && !boundsCheck(internalGet(field), field)) return false;
    }
    if (isSet(DATE)) {
        const std::int32_t date = internalGet(DATE);
        return date >= getMinimum(DATE) && date <= monthLength(internalGet(MONTH));
    }
    if (isSet(DAY_OF_YEAR)) {
        const std::int32_t doy = internalGet(DAY_OF_YEAR);
        if (doy < 1 || doy > yearLength()) return false;
    }
    return !(isSet(DAY_OF_WEEK_IN_MONTH) && internalGet(DAY_OF_WEEK_IN_MONTH) == 0);
}

std::int32_t GregorianCalendar::getMinimum(std::int32_t field) { return limit(kMinimum, field); }

std::int32_t GregorianCalendar::getMaximum(std::int32_t field) { return limit(kMaximum, field); }

std::int32_t GregorianCalendar::getGreatestMinimum(std::int32_t field) { return limit(kGreatestMinimum, field); }

std::int32_t GregorianCalendar::getLeastMaximum(std::int32_t field) { return limit(kLeastMaximum, field); }

std::int32_t GregorianCalendar::internalGetEra() const { return (*stamp)[ERA] != UNSET ? internalGet(ERA) : AD; }

std::int32_t GregorianCalendar::yearLength() { return isLeapYear(internalGet(YEAR)) ? 366 : 365; }

std::int32_t GregorianCalendar::monthLength(std::int32_t month, std::int32_t year) {
    // Months reach here normalised: from computed fields, a strict calendar's checked ones, or arithmetic mod 12.
    assert(month >= JANUARY && month <= DECEMBER);
    return isLeapYear(year) ? kLeapMonthLength[month] : kMonthLength[month];
}

std::int32_t GregorianCalendar::monthLength(std::int32_t month) {
    WrapInt year = internalGet(YEAR);
    if (internalGetEra() == BC) year = 1 - year;
    return monthLength(month, year.v);
}

void GregorianCalendar::pinDayOfMonth() {
    const std::int32_t length = monthLength(internalGet(MONTH));
    if (internalGet(DAY_OF_MONTH) > length) set(DAY_OF_MONTH, length);
}

void GregorianCalendar::timeToFields(std::int64_t theTime, bool quick) {
    const DayAndTime t = splitDays(theTime);
    timeToFields(t.day, t.millis, quick);
}

void GregorianCalendar::timeToFields(std::int64_t day, std::int32_t millisInDay, bool quick) {
    WrapInt rawYear = 0;
    std::int32_t dayOfYear = 0;
    std::int32_t dayOfWeek = 0;
    bool leap = false;
    const DayAndTime cutover = splitDays(gregorianCutover);
    const WrapLong julianDay = WrapLong(day) + EPOCH_JULIAN_DAY;
    if (day > cutover.day || (day == cutover.day && millisInDay >= cutover.millis)) {
        const WrapLong g = julianDay - JAN_1_1_JULIAN_DAY;
        std::int32_t rest = 0;
        const WrapInt q400 = floorDivide(g, 146097, rest);
        const std::int32_t q100 = rest / 36524;
        rest %= 36524;
        const std::int32_t q4 = rest / 1461;
        rest %= 1461;
        const std::int32_t q1 = rest / 365;
        rest %= 365;
        rawYear = q400 * 400 + q100 * 100 + q4 * 4 + q1;
        dayOfYear = rest;
        // The last day of a 400- or 4-year cycle.
        if (q100 == 4 || q1 == 4) {
            dayOfYear = 365;
        } else {
            rawYear += 1;
        }
        leap = isGregorianLeap(rawYear);
        dayOfWeek = lowWord((g + 1) % 7).v;
    } else {
        const WrapLong j = julianDay - (JAN_1_1_JULIAN_DAY - 2);
        std::int32_t unused = 0;
        rawYear = floorDivide(j * 4 + 1464, 1461, unused);
        const WrapLong yearsBefore = WrapLong(rawYear - 1);
        const WrapLong january1 = yearsBefore * 365 + floorDivide(yearsBefore, 4, unused);
        dayOfYear = lowWord(j - january1).v;
        leap = rawYear % 4 == 0;
        dayOfWeek = lowWord((j - 1) % 7).v;
    }
    assert(dayOfYear >= 0 && dayOfYear <= 365);

    const std::int32_t march1 = leap ? 60 : 59;
    const std::int32_t correction = dayOfYear >= march1 ? (leap ? 1 : 2) : 0;
    const std::int32_t month = (12 * (dayOfYear + correction) + 6) / 367;
    const std::int32_t date = dayOfYear - (leap ? kLeapNumDays : kNumDays)[month] + 1;
    dayOfWeek += SUNDAY + (dayOfWeek < 0 ? 7 : 0);

    internalSet(ERA, rawYear < 1 ? BC : AD);
    internalSet(YEAR, rawYear < 1 ? (1 - rawYear).v : rawYear.v);
    internalSet(MONTH, month + JANUARY);
    internalSet(DATE, date);
    internalSet(DAY_OF_WEEK, dayOfWeek);
    internalSet(DAY_OF_YEAR, dayOfYear + 1);
    if (quick) return;

    const std::int32_t doy = dayOfYear + 1;
    const WrapInt relDow = (WrapInt(dayOfWeek) + 7 - firstDayOfWeek) % 7;
    const WrapInt relDowJan1 = (WrapInt(dayOfWeek) - doy + 701 - firstDayOfWeek) % 7;
    WrapInt woy = (WrapInt(doy) - 1 + relDowJan1) / 7;
    if (7 - relDowJan1 >= minimalDaysInFirstWeek) woy += 1;
    if (doy > 359) {
        // The last days may belong to week 1 of the next year, also in a year whose first days
        // belonged to the year before.
        const std::int32_t lastDoy = yearLength();
        const WrapInt lastRelDow = positiveMod7(relDow + lastDoy - doy);
        if (6 - lastRelDow >= minimalDaysInFirstWeek && WrapInt(doy) + 7 - relDow > lastDoy) woy = 1;
    } else if (woy == 0) {
        // The last week of the previous year.
        woy = weekNumber(doy + (isLeapYear((rawYear - 1).v) ? 366 : 365), dayOfWeek);
    }
    internalSet(WEEK_OF_YEAR, woy.v);
    internalSet(WEEK_OF_MONTH, weekNumber(date, dayOfWeek));
    internalSet(DAY_OF_WEEK_IN_MONTH, (date - 1) / 7 + 1);
}

void GregorianCalendar::computeFields() {
    const std::int32_t rawOffset = zone->getRawOffset();
    // The day and the time of day apart: time + rawOffset need not fit 64 bits.
    const DayAndTime local = shifted(splitDays(time), rawOffset);
    timeToFields(local.day, local.millis, false);

    WrapInt millisInDay = local.millis;
    const std::int32_t dstOffset = (WrapInt(zone->getOffset(internalGetEra(), internalGet(YEAR), internalGet(MONTH),
                                                           internalGet(DATE), internalGet(DAY_OF_WEEK),
                                                           millisInDay.v)) -
                                    rawOffset)
                                       .v;
    millisInDay += dstOffset;
    if (millisInDay >= ONE_DAY) {
        const DayAndTime later = shifted(local, dstOffset);
        timeToFields(later.day, later.millis, false);
        millisInDay -= ONE_DAY;
    }
    const std::int32_t m = millisInDay.v;
    internalSet(MILLISECOND, m % 1000);
    internalSet(SECOND, m / 1000 % 60);
    internalSet(MINUTE, m / 60000 % 60);
    const std::int32_t hours = m / 3600000;
    internalSet(HOUR_OF_DAY, hours);
    internalSet(AM_PM, hours / 12);
    internalSet(HOUR, hours % 12);
    internalSet(ZONE_OFFSET, rawOffset);
    internalSet(DST_OFFSET, dstOffset);
    for (std::int32_t i = 0; i < FIELD_COUNT; ++i) (*stamp)[i] = INTERNALLY_SET;
}

void GregorianCalendar::computeTime() {
    if (!isLenient() && !validateFields()) throwIllegal();

    WrapInt year = (*stamp)[YEAR] != UNSET ? internalGet(YEAR) : 1970;
    std::int32_t era = AD;
    if ((*stamp)[ERA] != UNSET) {
        era = internalGet(ERA);
        if (era == BC) {
            year = 1 - year;
        } else if (era != AD) {
            throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(lang::String::fromUTF8("Invalid era")));
        }
    }

    const std::int32_t domStamp = (*stamp)[DAY_OF_MONTH];
    const std::int32_t monthStamp = (*stamp)[MONTH];
    const std::int32_t doyStamp = (*stamp)[DAY_OF_YEAR];
    const std::int32_t womStamp = aggregateStamp((*stamp)[WEEK_OF_MONTH], (*stamp)[DAY_OF_WEEK]);
    const std::int32_t dowimStamp = aggregateStamp((*stamp)[DAY_OF_WEEK_IN_MONTH], (*stamp)[DAY_OF_WEEK]);
    const std::int32_t woyStamp = aggregateStamp((*stamp)[WEEK_OF_YEAR], (*stamp)[DAY_OF_WEEK]);
    const std::int32_t best = std::max({domStamp, monthStamp, doyStamp, womStamp, dowimStamp, woyStamp});

    // The weekday of the offset day, relative to the first day of the week; y fixes the correction.
    auto relativeWeekday = [this](WrapLong firstDay, std::int32_t y) {
        if (julianDayMillis(firstDay) >= gregorianCutover) firstDay = gregorianCorrected(firstDay, y);
        return positiveMod7(WrapInt(julianDayToDayOfWeek(firstDay + 1)) - firstDayOfWeek);
    };
    // The day's place in its week, 0..6 from the first day of the week: a Sunday of a week that
    // starts on Monday is its last day, not the day before it.
    const WrapInt dowOffset =
        (*stamp)[DAY_OF_WEEK] != UNSET ? positiveMod7(WrapInt(internalGet(DAY_OF_WEEK)) - firstDayOfWeek) : 0;

    WrapLong julianDay = 0;
    WrapInt y = year;
    if (best != UNSET && (best == monthStamp || best == domStamp || best == womStamp || best == dowimStamp)) {
        WrapInt m = WrapInt(monthStamp != UNSET ? internalGet(MONTH) : JANUARY) + 1;
        if (m < 1) {
            year += m / 12 - 1;
            m = m % 12 + 12;
        } else if (m > 12) {
            year += m / 12;
            m = m % 12;
        }
        y = year;
        WrapInt mm = m + 1;
        if (m <= 2) {
            y = year - 1;
            mm = m + 13;
        }
        // jd + 1 is the first day of the month in the Julian calendar.
        julianDay = com::kest::base::saturatingCast<std::int64_t>(std::floor(365.25 * y.v) +
                                                                  std::floor(30.6001 * mm.v) + 1720995.0);
        if (best == domStamp || best == monthStamp) {
            julianDay += (*stamp)[DAY_OF_MONTH] != UNSET ? internalGet(DAY_OF_MONTH) : 1;
        } else {
            const WrapInt fdm = relativeWeekday(julianDay, y.v);
            WrapInt date = dowOffset - fdm + 1;
            if (best == womStamp) {
                if (7 - fdm < minimalDaysInFirstWeek) date += 7;
                date += WrapInt(internalGet(WEEK_OF_MONTH)) * 7 - 7;
            } else {
                if (date < 1) date += 7;
                const WrapInt n = internalGet(DAY_OF_WEEK_IN_MONTH);
                if (n >= 0) {
                    date += n * 7 - 7;
                } else {
                    // m 0 is December of the year before.
                    const std::int32_t length = m == 0 ? monthLength(DECEMBER, (year - 1).v) : monthLength((m - 1).v, year.v);
                    date += ((WrapInt(length) - date) / 7 + n + 1) * 7;
                }
            }
            julianDay += date;
        }
    } else {
        // The day before 1 January in the Julian calendar.
        julianDay = com::kest::base::saturatingCast<std::int64_t>(std::floor(365.25 * (year - 1).v) + 1721423.0);
        y = year - 1;
        if (best == UNSET) {
            julianDay += 1;
        } else if (best == doyStamp) {
            julianDay += internalGet(DAY_OF_YEAR);
        } else {
            const WrapInt fdy = relativeWeekday(julianDay, y.v);
            WrapInt date = dowOffset - fdy + 1;
            if (7 - fdy < minimalDaysInFirstWeek) date += 7;
            julianDay += WrapLong(WrapInt(internalGet(WEEK_OF_YEAR)) * 7 + date - 7);
        }
    }

    WrapLong millis = julianDayMillis(julianDay);
    if (millis >= gregorianCutover) {
        julianDay = gregorianCorrected(julianDay, y.v);
        millis = julianDayMillis(julianDay);
    }

    WrapLong hours = 0;
    const std::int32_t hourOfDayStamp = (*stamp)[HOUR_OF_DAY];
    // AM_PM set after HOUR moves the hour as much as HOUR itself would.
    const std::int32_t hourStamp = std::max((*stamp)[HOUR], (*stamp)[AM_PM]);
    if (hourOfDayStamp != UNSET || hourStamp != UNSET) {
        hours = hourOfDayStamp >= hourStamp ? WrapLong(internalGet(HOUR_OF_DAY))
                                            : WrapLong(internalGet(HOUR)) + WrapLong(internalGet(AM_PM)) * 12;
    }
    const WrapLong millisInDay =
        ((hours * 60 + internalGet(MINUTE)) * 60 + internalGet(SECOND)) * 1000 + internalGet(MILLISECOND);
    const WrapLong local = millis + millisInDay;

    const std::int32_t zoneOffset =
        (*stamp)[ZONE_OFFSET] >= MINIMUM_USER_STAMP ? internalGet(ZONE_OFFSET) : zone->getRawOffset();
    std::int32_t dstOffset = 0;
    if ((*stamp)[DST_OFFSET] >= MINIMUM_USER_STAMP) {
        dstOffset = internalGet(DST_OFFSET);
    } else {
        std::int32_t norm = 0;
        floorDivide(local, ONE_DAY, norm);
        if (isLenient() || monthStamp == UNSET || domStamp == UNSET || millisInDay != norm) timeToFields(local.v, true);
        // The daylight part of the zone's offset: a caller's ZONE_OFFSET replaces only the raw part.
        dstOffset = (WrapInt(zone->getOffset(era, internalGet(YEAR), internalGet(MONTH), internalGet(DATE),
                                             julianDayToDayOfWeek(julianDay), norm)) -
                     zone->getRawOffset())
                        .v;
    }
    time = (local - zoneOffset - dstOffset).v;
}

void GregorianCalendar::add(std::int32_t field, std::int32_t amount) {
    if (amount == 0) return;
    complete();
    switch (field) {
        case YEAR: {
            const std::int32_t era = internalGetEra();
            const WrapInt y = era == AD ? WrapInt(internalGet(YEAR)) + amount : WrapInt(internalGet(YEAR)) - amount;
            if (y > 0) {
                set(YEAR, y.v);
            } else {
                set(YEAR, (1 - y).v);
                set(ERA, era == AD ? BC : AD);
            }
            pinDayOfMonth();
            return;
        }
        case MONTH: {
            const WrapInt m = WrapInt(internalGet(MONTH)) + amount;
            const WrapInt year = internalGet(YEAR);
            if (m >= 0) {
                set(YEAR, (year + m / 12).v);
                set(MONTH, (m % 12).v);
            } else {
                set(YEAR, (year + (m + 1) / 12 - 1).v);
                WrapInt month = m % 12;
                if (month < 0) month += 12;
                set(MONTH, (month + JANUARY).v);
            }
            pinDayOfMonth();
            return;
        }
        case ERA:
            set(ERA, std::clamp((WrapInt(internalGet(ERA)) + amount).v, BC, AD));
            return;
        default:
            break;
    }
    std::int64_t unit = 0;
    switch (field) {
        case WEEK_OF_YEAR:
        case WEEK_OF_MONTH:
        case DAY_OF_WEEK_IN_MONTH:
            unit = ONE_WEEK;
            break;
        case AM_PM:
            unit = 12 * ONE_HOUR;
            break;
        case DATE:
        case DAY_OF_YEAR:
        case DAY_OF_WEEK:
            unit = ONE_DAY;
            break;
        case HOUR:
        case HOUR_OF_DAY:
            unit = ONE_HOUR;
            break;
        case MINUTE:
            unit = ONE_MINUTE;
            break;
        case SECOND:
            unit = ONE_SECOND;
            break;
        case MILLISECOND:
            unit = 1;
            break;
        default:
            throwIllegal();
    }
    const std::int32_t oldDst = internalGet(DST_OFFSET);
    setTimeInMillis((WrapLong(time) + WrapLong(amount) * unit).v);
    // Hours and smaller units move the time by the amount; half days and more keep the wall
    // clock across a daylight-saving change.
    if (field >= HOUR) return;
    setTimeInMillis((WrapLong(time) + oldDst - internalGet(DST_OFFSET)).v);
}

void GregorianCalendar::roll(std::int32_t field, bool up) { roll(field, up ? 1 : -1); }

void GregorianCalendar::rollTime(std::int64_t start, std::int64_t span, std::int64_t step) {
    WrapLong t = (WrapLong(time) + step - start) % span;
    if (t < 0) t += span;
    setTimeInMillis((t + start).v);
}

void GregorianCalendar::roll(std::int32_t field, std::int32_t amount) {
    if (amount == 0) return;
    if (field < 0 || field >= FIELD_COUNT) throwIllegal();
    complete();
    const std::int32_t min = getMinimum(field);
    std::int32_t max = getMaximum(field);
    switch (field) {
        case DAY_OF_MONTH:
            max = monthLength(internalGet(MONTH));
            [[fallthrough]];
        case ERA:
        case YEAR:
        case AM_PM:
        case HOUR:
        case HOUR_OF_DAY:
        case MINUTE:
        case SECOND:
        case MILLISECOND: {
            const WrapInt gap = WrapInt(max) - min + 1;
            WrapInt v = (WrapInt(internalGet(field)) - min + amount) % gap;
            if (v < 0) v += gap;
            set(field, (v + min).v);
            return;
        }
        case MONTH: {
            const std::int32_t mon = ((WrapInt(internalGet(MONTH)) + amount) % 12 + 12).v % 12;
            set(MONTH, mon);
            const std::int32_t length = monthLength(mon);
            if (internalGet(DAY_OF_MONTH) > length) set(DAY_OF_MONTH, length);
            return;
        }
        case WEEK_OF_YEAR: {
            WrapInt woy = internalGet(WEEK_OF_YEAR);
            WrapInt isoYear = internalGet(YEAR);
            WrapInt isoDoy = internalGet(DAY_OF_YEAR);
            if (internalGet(MONTH) == JANUARY) {
                if (woy >= 52) {
                    isoYear -= 1;
                    isoDoy += isLeapYear(isoYear.v) ? 366 : 365;
                }
            } else if (woy == 1) {
                isoDoy -= isLeapYear(isoYear.v) ? 366 : 365;
                isoYear += 1;
            }
            woy += amount;
            if (woy < 1 || woy > 52) {
                WrapInt lastDoy = isLeapYear(isoYear.v) ? 366 : 365;
                const WrapInt lastRelDow =
                    positiveMod7(WrapInt(internalGet(DAY_OF_WEEK)) - firstDayOfWeek - isoDoy + lastDoy);
                if (6 - lastRelDow >= minimalDaysInFirstWeek) lastDoy -= 7;
                const WrapInt lastWoy = weekNumber(lastDoy.v, (lastRelDow + 1).v);
                woy = (woy + lastWoy - 1) % lastWoy + 1;
            }
            set(WEEK_OF_YEAR, woy.v);
            set(YEAR, isoYear.v);
            return;
        }
        case WEEK_OF_MONTH: {
            const WrapInt dayOfMonth = internalGet(DAY_OF_MONTH);
            WrapInt dow = WrapInt(internalGet(DAY_OF_WEEK)) - firstDayOfWeek;
            if (dow < 0) dow += 7;
            const WrapInt fdm = positiveMod7(dow - dayOfMonth + 1);
            const WrapInt start = 7 - fdm < minimalDaysInFirstWeek ? 8 - fdm : 1 - fdm;
            const std::int32_t length = monthLength(internalGet(MONTH));
            const WrapInt ldm = (WrapInt(length) - dayOfMonth + dow) % 7;
            const WrapInt gap = WrapInt(length) + 7 - ldm - start;
            WrapInt d = (dayOfMonth + WrapInt(amount) * 7 - start) % gap;
            if (d < 0) d += gap;
            d += start;
            set(DAY_OF_MONTH, std::clamp(d.v, 1, length));
            return;
        }
        case DAY_OF_YEAR: {
            const WrapLong start = WrapLong(time) - WrapLong(WrapInt(internalGet(DAY_OF_YEAR)) - 1) * kOneDay;
            rollTime(start.v, (WrapLong(yearLength()) * kOneDay).v, (WrapLong(amount) * kOneDay).v);
            return;
        }
        case DAY_OF_WEEK: {
            WrapInt lead = WrapInt(internalGet(DAY_OF_WEEK)) - firstDayOfWeek;
            if (lead < 0) lead += 7;
            rollTime((WrapLong(time) - WrapLong(lead) * kOneDay).v, ONE_WEEK, (WrapLong(amount) * kOneDay).v);
            return;
        }
        case DAY_OF_WEEK_IN_MONTH: {
            const std::int32_t dayOfMonth = internalGet(DAY_OF_MONTH);
            const std::int32_t pre = (dayOfMonth - 1) / 7;
            const std::int32_t post = (monthLength(internalGet(MONTH)) - dayOfMonth) / 7;
            rollTime((WrapLong(time) - WrapLong(pre) * ONE_WEEK).v, ONE_WEEK * (pre + post + 1),
                     (WrapLong(amount) * ONE_WEEK).v);
            return;
        }
        default:
            throwIllegal();
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(GregorianCalendar)

}  // namespace tolv::base::java::util
