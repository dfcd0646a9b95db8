#pragma once
// The base of calendars: one instant held twice, as milliseconds since 1970 and as seventeen
// fields, kept in step lazily. Setting a field invalidates the time; reading a field first
// recomputes whatever is stale. The conversions, the arithmetic and the limits belong to the
// subclass. Week rules (first day of the week, minimal days of the first week) come from the
// locale's "DateTimeElements".
//
// A calendar is used by one thread at a time.
#include <cstdint>

#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/DataOutput.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/TimeZone.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Calendar, lang::ObjectPtr);

class Calendar : public lang::Extends<Calendar, lang::Object, io::Serializable, lang::Cloneable> {
    TOLV_CLASS(Calendar, "tolv.base.java.util.Calendar", None)
public:
    static constexpr std::int32_t ERA = 0;
    static constexpr std::int32_t YEAR = 1;
    static constexpr std::int32_t MONTH = 2;
    static constexpr std::int32_t WEEK_OF_YEAR = 3;
    static constexpr std::int32_t WEEK_OF_MONTH = 4;
    static constexpr std::int32_t DATE = 5;
    static constexpr std::int32_t DAY_OF_MONTH = 5;
    static constexpr std::int32_t DAY_OF_YEAR = 6;
    static constexpr std::int32_t DAY_OF_WEEK = 7;
    static constexpr std::int32_t DAY_OF_WEEK_IN_MONTH = 8;
    static constexpr std::int32_t AM_PM = 9;
    static constexpr std::int32_t HOUR = 10;
    static constexpr std::int32_t HOUR_OF_DAY = 11;
    static constexpr std::int32_t MINUTE = 12;
    static constexpr std::int32_t SECOND = 13;
    static constexpr std::int32_t MILLISECOND = 14;
    static constexpr std::int32_t ZONE_OFFSET = 15;
    static constexpr std::int32_t DST_OFFSET = 16;
    static constexpr std::int32_t FIELD_COUNT = 17;

    static constexpr std::int32_t SUNDAY = 1;
    static constexpr std::int32_t MONDAY = 2;
    static constexpr std::int32_t TUESDAY = 3;
    static constexpr std::int32_t WEDNESDAY = 4;
    static constexpr std::int32_t THURSDAY = 5;
    static constexpr std::int32_t FRIDAY = 6;
    static constexpr std::int32_t SATURDAY = 7;

    static constexpr std::int32_t JANUARY = 0;
    static constexpr std::int32_t FEBRUARY = 1;
    static constexpr std::int32_t MARCH = 2;
    static constexpr std::int32_t APRIL = 3;
    static constexpr std::int32_t MAY = 4;
    static constexpr std::int32_t JUNE = 5;
    static constexpr std::int32_t JULY = 6;
    static constexpr std::int32_t AUGUST = 7;
    static constexpr std::int32_t SEPTEMBER = 8;
    static constexpr std::int32_t OCTOBER = 9;
    static constexpr std::int32_t NOVEMBER = 10;
    static constexpr std::int32_t DECEMBER = 11;

    static constexpr std::int32_t UNSET = 0;
    static constexpr std::int32_t INTERNALLY_SET = 1;
    static constexpr std::int32_t MINIMUM_USER_STAMP = 2;

    // ",ERA=" to ",DST_OFFSET=", in field order.
    static constexpr const char* FIELD_NAME[FIELD_COUNT] = {
        ",ERA=",          ",YEAR=",       ",MONTH=",       ",WEEK_OF_YEAR=",        ",WEEK_OF_MONTH=",
        ",DAY_OF_MONTH=", ",DAY_OF_YEAR=", ",DAY_OF_WEEK=", ",DAY_OF_WEEK_IN_MONTH=", ",AM_PM=",
        ",HOUR=",         ",HOUR_OF_DAY=", ",MINUTE=",      ",SECOND=",              ",MILLISECOND=",
        ",ZONE_OFFSET=",  ",DST_OFFSET=",
    };

    // Own arrays of the source's values and stamps; the zone is shared.
    Calendar(const Calendar& other);
    ~Calendar() override;

    // A new GregorianCalendar, made under the Calendar class monitor.
    static CalendarPtr getInstance(const TimeZonePtr& zone, const LocalePtr& locale);

    // "NOT IMPLEMENTED": the subclass compares.
    bool equals(const lang::ObjectPtr& other) override;
    // Own arrays and a clone of the zone.
    lang::ObjectPtr clone() override;
    // The stored state, without completing it first.
    lang::StringPtr toString() override;

    // Fields to time and time to fields; "NOT IMPLEMENTED" here.
    virtual void computeTime();
    virtual void computeFields();
    virtual std::int64_t getTimeInMillis();
    virtual void setTimeInMillis(std::int64_t millis);
    virtual void complete();
    // "NOT IMPLEMENTED" here, like add, roll and the four limits.
    virtual bool before(const lang::ObjectPtr& when);
    virtual bool after(const lang::ObjectPtr& when);
    virtual void add(std::int32_t field, std::int32_t amount);
    virtual void roll(std::int32_t field, bool up);
    // Keeps the zone object itself and invalidates nothing. NullPointerException for null.
    virtual void setTimeZone(const TimeZonePtr& value);
    virtual TimeZonePtr getTimeZone();
    virtual void setLenient(bool value);
    virtual bool isLenient();
    virtual void setFirstDayOfWeek(std::int32_t value);
    virtual std::int32_t getFirstDayOfWeek();
    virtual void setMinimalDaysInFirstWeek(std::int32_t value);
    virtual std::int32_t getMinimalDaysInFirstWeek();
    virtual std::int32_t getMinimum(std::int32_t field);
    virtual std::int32_t getMaximum(std::int32_t field);
    virtual std::int32_t getGreatestMinimum(std::int32_t field);
    virtual std::int32_t getLeastMaximum(std::int32_t field);
    // The locale's week rules, cached per locale; {2, 4} (Monday, four days) without valid
    // data, not cached.
    virtual void setWeekCountData(const LocalePtr& locale);
    virtual void updateTime();
    // "NOT IMPLEMENTED".
    virtual void writeObject(const io::DataOutputPtr& out);
    virtual void readObject(const io::DataInputPtr& in);

    // A new Date of this time.
    DatePtr getTime();
    // NullPointerException for null.
    void setTime(const DatePtr& date);
    // The field indexes run from 0 to 16; others throw ArrayIndexOutOfBoundsException.
    std::int32_t get(std::int32_t field);
    // Stores the value with the next stamp; no range test.
    void set(std::int32_t field, std::int32_t value);
    // Every field unset and 0; the time is no longer valid.
    void clear();
    bool isSet(std::int32_t field);

protected:
    // The default zone and locale.
    Calendar();
    Calendar(const TimeZonePtr& zoneValue, const LocalePtr& locale);

    // No stamp or flag changes; for the subclass, with indexes it keeps in range.
    std::int32_t internalGet(std::int32_t field) const;
    void internalSet(std::int32_t field, std::int32_t value);
    // ArrayIndexOutOfBoundsException for an index outside 0..16.
    static void checkField(std::int32_t field);

    lang::IntArrayPtr fields;
    lang::IntArrayPtr stamp;
    std::int64_t time = 0;
    bool isTimeSet = false;
    bool areFieldsSet = false;
    bool areAllFieldsSet = false;
    bool lenient = true;
    TimeZonePtr zone;
    std::int32_t firstDayOfWeek = 0;
    std::int32_t minimalDaysInFirstWeek = 0;
    std::int32_t nextStamp = MINIMUM_USER_STAMP;
};

}  // namespace tolv::base::java::util
