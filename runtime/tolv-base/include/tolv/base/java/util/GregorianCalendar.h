#pragma once
// The runtime's calendar: the Julian calendar before a cutover instant and the Gregorian one from
// it on, eras BC and AD, weeks by the locale's week rules, and the zone's standard and
// daylight-saving offsets. Field arithmetic (add, roll) and the limits of every field.
//
// A lenient calendar (the default) takes any field values and normalises them; a strict one
// refuses values outside the limits when it computes the time.
#include <cstdint>

#include "tolv/base/java/util/Calendar.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(GregorianCalendar, CalendarPtr);

class GregorianCalendar : public lang::Extends<GregorianCalendar, Calendar> {
    TOLV_CLASS(GregorianCalendar, "tolv.base.java.util.GregorianCalendar", Default)
public:
    static constexpr std::int32_t BC = 0;
    static constexpr std::int32_t AD = 1;
    static constexpr std::int64_t JAN_1_1_JULIAN_DAY = 1721426;
    static constexpr std::int64_t EPOCH_JULIAN_DAY = 2440588;
    static constexpr std::int32_t ONE_DAY = 86400000;
    static constexpr std::int64_t ONE_SECOND = 1000;
    static constexpr std::int64_t ONE_MINUTE = 60 * ONE_SECOND;
    static constexpr std::int64_t ONE_HOUR = 60 * ONE_MINUTE;
    static constexpr std::int64_t ONE_WEEK = 7 * std::int64_t{ONE_DAY};
    // The time of Julian day 1712653; no year before it is a leap year.
    static constexpr std::int64_t EARLIEST_LEAP_MILLIS = (1712653 - EPOCH_JULIAN_DAY) * ONE_DAY;
    // 15 October 1582, 00:00 UTC.
    static constexpr std::int64_t DEFAULT_GREGORIAN_CUTOVER = -12219292800000;

    // Each constructor starts at the current time. Null zones throw NullPointerException.
    GregorianCalendar();
    explicit GregorianCalendar(const TimeZonePtr& zoneValue);
    GregorianCalendar(const TimeZonePtr& zoneValue, const LocalePtr& locale);
    GregorianCalendar(const GregorianCalendar& other);
    ~GregorianCalendar() override;

    // First day of the week XOR minimal days, under the calendar's monitor.
    std::int32_t hashCode() override;
    // Same time, leniency, week rules and an equal zone; the cutover does not count.
    bool equals(const lang::ObjectPtr& other) override;

    void computeTime() override;
    void computeFields() override;
    bool before(const lang::ObjectPtr& when) override;
    bool after(const lang::ObjectPtr& when) override;
    // IllegalArgumentException without a message for ZONE_OFFSET, DST_OFFSET and non-fields.
    void add(std::int32_t field, std::int32_t amount) override;
    void roll(std::int32_t field, bool up) override;
    std::int32_t getMinimum(std::int32_t field) override;
    std::int32_t getMaximum(std::int32_t field) override;
    std::int32_t getGreatestMinimum(std::int32_t field) override;
    std::int32_t getLeastMaximum(std::int32_t field) override;

    // Takes effect at the next conversion. NullPointerException for null.
    virtual void setGregorianChange(const DatePtr& date);
    // The week of a day of a period (from 1) with the given weekday; 0 before the first week.
    virtual std::int32_t weekNumber(std::int32_t dayOfPeriod, std::int32_t dayOfWeek);
    // By the average year length: false for every year up to -24, Julian before the cutover.
    virtual bool isLeapYear(std::int32_t year);
    virtual bool inDaylightTime();
    virtual bool validateFields();
    virtual bool boundsCheck(std::int32_t value, std::int32_t field);
    virtual void roll(std::int32_t field, std::int32_t amount);

private:
    // Fills ERA to DAY_OF_YEAR from a wall-clock time, and the week fields unless quick.
    void timeToFields(std::int64_t theTime, bool quick);
    // The same from the day since 1970 and the millisecond of that day (0 to ONE_DAY - 1), for
    // wall-clock times beyond the 64-bit range.
    void timeToFields(std::int64_t day, std::int32_t millisInDay, bool quick);
    std::int32_t internalGetEra() const;
    std::int32_t yearLength();
    std::int32_t monthLength(std::int32_t month, std::int32_t year);
    std::int32_t monthLength(std::int32_t month);
    void pinDayOfMonth();
    // Sets the time by a plain step within [start, start + span).
    void rollTime(std::int64_t start, std::int64_t span, std::int64_t step);

    std::int64_t gregorianCutover = DEFAULT_GREGORIAN_CUTOVER;
};

}  // namespace tolv::base::java::util
