#pragma once
// A point in time: milliseconds since 1970-01-01 00:00 UTC, with the old field accessors worked
// out by a Gregorian calendar in the default zone. A date has no calendar of its own until a
// field setter is first used; until then the fields come from one shared calendar.
#include <cstdint>

#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/DataOutput.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Calendar, lang::ObjectPtr);
TOLV_DECLARE_PTR(Date, lang::ObjectPtr);

class Date : public lang::Extends<Date, lang::Object, io::Serializable, lang::Cloneable> {
    TOLV_CLASS(Date, "tolv.base.java.util.Date", Default)
public:
    // The current time.
    Date();
    explicit Date(std::int64_t date);
    // Shares the calendar: a setter used on the copy moves the source as well.
    Date(const Date& other);
    ~Date() override;

    // The low 32 bits of the time XOR the high 32 bits.
    std::int32_t hashCode() override;
    // Another date of the same time.
    bool equals(const lang::ObjectPtr& other) override;
    // "EEE MMM dd HH:mm:ss zzz yyyy" in the default zone: "Do Jan 01 00:00:00 GMT+00:00 1970".
    lang::StringPtr toString() override;

    // Year since 1900, month from 0, day of month from 1, day of week from 0 (Sunday), hours 0-23.
    // Out-of-range values carry over: month 12 is January of the next year.
    virtual std::int32_t getYear();
    virtual void setYear(std::int32_t year);
    virtual std::int32_t getMonth();
    virtual void setMonth(std::int32_t month);
    virtual std::int32_t getDate();
    virtual void setDate(std::int32_t date);
    virtual std::int32_t getDay();
    virtual std::int32_t getHours();
    virtual void setHours(std::int32_t hours);
    virtual std::int32_t getMinutes();
    virtual void setMinutes(std::int32_t minutes);
    virtual std::int32_t getSeconds();
    virtual void setSeconds(std::int32_t seconds);
    virtual std::int64_t getTime();
    virtual void setTime(std::int64_t time);
    // Strictly earlier or later; NullPointerException for null.
    virtual bool before(const DatePtr& when);
    virtual bool after(const DatePtr& when);
    // The default date-time format of the default locale.
    virtual lang::StringPtr toLocaleString();
    // "d MMM yyyy HH:mm:ss 'GMT'" in UTC: "1 Jan 1970 00:00:00 GMT".
    virtual lang::StringPtr toGMTString();
    // Minutes to add to the local time of the default zone to reach UTC.
    virtual std::int32_t getTimezoneOffset();
    // The time as one 64-bit value.
    virtual void writeObject(const io::DataOutputPtr& out);
    // One 64-bit value as the time of a date without a calendar of its own; a date with one keeps
    // the calendar's time.
    virtual void readObject(const io::DataInputPtr& in);

private:
    // The field through the shared calendar, or through the own one re-zoned to the default zone.
    std::int32_t getField(std::int32_t field);
    // Gives the date its own calendar on first use.
    void setField(std::int32_t field, std::int32_t value);
    // The own calendar moved to the default zone, keeping its instant.
    void rezoneCalendar();

    CalendarPtr cal;
    std::int64_t fastTime;
};

}  // namespace tolv::base::java::util
