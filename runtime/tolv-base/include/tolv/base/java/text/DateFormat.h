#pragma once
// The base of the date formats: the calendar that turns dates into fields and back, the number
// format of the numeric fields, the field and style constants, and the factories of a locale's
// date, time and date-time formats.
#include <cstdint>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/text/Format.h"
#include "tolv/base/java/text/NumberFormat.h"
#include "tolv/base/java/util/Calendar.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/TimeZone.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(DateFormat, FormatPtr);

// Not synchronised: formatting and parsing change the calendar and the number format. Cloneable
// through Format.
class DateFormat : public lang::Extends<DateFormat, Format> {
    TOLV_CLASS(DateFormat, "tolv.base.java.text.DateFormat", None)
public:
    // Field i is the text of pattern letter i of "GyMdkHmsSEDFwWahKz".
    static constexpr std::int32_t ERA_FIELD = 0;
    static constexpr std::int32_t YEAR_FIELD = 1;
    static constexpr std::int32_t MONTH_FIELD = 2;
    static constexpr std::int32_t DATE_FIELD = 3;
    static constexpr std::int32_t HOUR_OF_DAY1_FIELD = 4;
    static constexpr std::int32_t HOUR_OF_DAY0_FIELD = 5;
    static constexpr std::int32_t MINUTE_FIELD = 6;
    static constexpr std::int32_t SECOND_FIELD = 7;
    static constexpr std::int32_t MILLISECOND_FIELD = 8;
    static constexpr std::int32_t DAY_OF_WEEK_FIELD = 9;
    static constexpr std::int32_t DAY_OF_YEAR_FIELD = 10;
    static constexpr std::int32_t DAY_OF_WEEK_IN_MONTH_FIELD = 11;
    static constexpr std::int32_t WEEK_OF_YEAR_FIELD = 12;
    static constexpr std::int32_t WEEK_OF_MONTH_FIELD = 13;
    static constexpr std::int32_t AM_PM_FIELD = 14;
    static constexpr std::int32_t HOUR1_FIELD = 15;
    static constexpr std::int32_t HOUR0_FIELD = 16;
    static constexpr std::int32_t TIMEZONE_FIELD = 17;

    static constexpr std::int32_t FULL = 0;
    static constexpr std::int32_t LONG = 1;
    static constexpr std::int32_t MEDIUM = 2;
    static constexpr std::int32_t SHORT = 3;
    static constexpr std::int32_t DEFAULT = MEDIUM;

    DateFormat();
    // Shares the calendar and the number format.
    DateFormat(const DateFormat& other);
    ~DateFormat() override;

    // The number format's hash.
    std::int32_t hashCode() override;
    // The same class, week rules, leniency, zone and number format; the calendars' times do not count.
    bool equals(const lang::ObjectPtr& other) override;
    // With its own calendar and number format.
    lang::ObjectPtr clone() override;

    using Format::format;
    using Format::parseObject;
    // A Number as the date of its longValue, or a Date; IllegalArgumentException otherwise.
    lang::StringBufferPtr format(const lang::ObjectPtr& obj, const lang::StringBufferPtr& toAppendTo,
                                 const FieldPositionPtr& pos) override;
    // parse(source, pos).
    lang::ObjectPtr parseObject(const lang::StringPtr& source, const ParsePositionPtr& pos) override;

    // "NOT IMPLEMENTED" here.
    virtual lang::StringBufferPtr format(const util::DatePtr& date, const lang::StringBufferPtr& toAppendTo,
                                         const FieldPositionPtr& pos);
    // "NOT IMPLEMENTED" here.
    virtual util::DatePtr parse(const lang::StringPtr& text, const ParsePositionPtr& pos);
    // ParseException `Unparseable date: "text"` with offset 0 when nothing was read.
    virtual util::DatePtr parse(const lang::StringPtr& text);
    virtual void setCalendar(const util::CalendarPtr& newCalendar);
    virtual util::CalendarPtr getCalendar();
    virtual void setNumberFormat(const NumberFormatPtr& newNumberFormat);
    virtual NumberFormatPtr getNumberFormat();
    virtual void setTimeZone(const util::TimeZonePtr& zone);
    virtual util::TimeZonePtr getTimeZone();
    virtual void setLenient(bool lenient);
    virtual bool isLenient();

    lang::StringPtr format(const util::DatePtr& date);

    // FULL to SHORT; anything else throws IllegalArgumentException "Illegal time style n" or
    // "Illegal date style n". Without the locale's patterns: "M/d/yy h:mm a".
    static DateFormatPtr getTimeInstance(std::int32_t style, const util::LocalePtr& locale);
    static DateFormatPtr getDateInstance(std::int32_t style, const util::LocalePtr& locale);
    static DateFormatPtr getDateTimeInstance();
    static DateFormatPtr getDateTimeInstance(std::int32_t dateStyle, std::int32_t timeStyle,
                                             const util::LocalePtr& locale);

protected:
    util::CalendarPtr calendar;
    NumberFormatPtr numberFormat;

private:
    static DateFormatPtr createFormat(std::int32_t timeIndex, std::int32_t dateIndex, const util::LocalePtr& locale);
};

}  // namespace tolv::base::java::text
