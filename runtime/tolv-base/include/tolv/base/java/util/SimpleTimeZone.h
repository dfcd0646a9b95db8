#pragma once
// A zone of a fixed raw offset with at most one daylight-saving rule: a start and an end
// transition, each a month, a day rule and a wall-clock time, and a fixed saving.
//
// A rule's day and day of week are given encoded:
//   day 0                     no daylight saving (not validated)
//   day d > 0, weekday 0      day d of the month                       (DOM_MODE)
//   day n in -5..5, weekday w the n-th weekday w, -1 the last           (DOW_IN_MONTH_MODE)
//   day d > 0, weekday -w     the first weekday w on or after day d     (DOW_GE_DOM_MODE)
//   day -d, weekday -w        the last weekday w on or before day d     (DOW_LE_DOM_MODE)
// Decoding stores w (and d) positive and the mode beside them.
#include <cstdint>

#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/DataOutput.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/util/TimeZone.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(SimpleTimeZone, TimeZonePtr);

class SimpleTimeZone : public lang::Extends<SimpleTimeZone, TimeZone> {
    TOLV_CLASS(SimpleTimeZone, "tolv.base.java.util.SimpleTimeZone", None)
public:
    static constexpr std::int32_t DOM_MODE = 1;
    static constexpr std::int32_t DOW_IN_MONTH_MODE = 2;
    static constexpr std::int32_t DOW_GE_DOM_MODE = 3;
    static constexpr std::int32_t DOW_LE_DOM_MODE = 4;
    static constexpr std::int32_t millisPerHour = 3600000;
    static constexpr std::int32_t millisPerDay = 24 * millisPerHour;

    // No daylight saving.
    SimpleTimeZone(std::int32_t rawOffset, const lang::StringPtr& id);
    // Decodes both rules (IllegalArgumentException naming the bad value), then refuses a saving
    // of 0 or less with "Illegal DST savings of " and the value.
    SimpleTimeZone(std::int32_t rawOffset, const lang::StringPtr& id, std::int32_t startMonth, std::int32_t startDay,
                   std::int32_t startDayOfWeek, std::int32_t startTime, std::int32_t endMonth, std::int32_t endDay,
                   std::int32_t endDayOfWeek, std::int32_t endTime, std::int32_t dstSavings);
    SimpleTimeZone(const SimpleTimeZone& other);
    ~SimpleTimeZone() override;

    // The nine rule and offset ints XORed; the identifier does not count.
    std::int32_t hashCode() override;
    // Identifier, offsets, saving, both rules with their modes and the start year.
    bool equals(const lang::ObjectPtr& other) override;
    lang::StringPtr toString() override;

    // IllegalArgumentException without a message for an era, month, day (29 February is taken
    // in every year), weekday or millisecond outside its range.
    std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
                           std::int32_t dayOfWeek, std::int32_t millis) override;
    void setRawOffset(std::int32_t offsetMillis) override;
    std::int32_t getRawOffset() override;
    bool useDaylightTime() override;
    // Through a calendar on this zone; NullPointerException for a null date.
    bool inDaylightTime(const DatePtr& date) override;

    virtual void setStartYear(std::int32_t year);
    virtual void setStartRule(std::int32_t month, std::int32_t day, std::int32_t dayOfWeek, std::int32_t time);
    virtual void setEndRule(std::int32_t month, std::int32_t day, std::int32_t dayOfWeek, std::int32_t time);
    virtual void decodeRules();
    // A failure leaves the fields as stored so far.
    virtual void decodeStartRule();
    virtual void decodeEndRule();
    // Both rules into day-of-week-in-month form; the modes stay.
    virtual void makeRulesCompatible();
    // startDay, startDayOfWeek, endDay, endDayOfWeek, one byte each.
    virtual lang::ByteArrayPtr packRules();
    // The same four fields from signed bytes; the modes stay. ArrayIndexOutOfBoundsException
    // for fewer than four bytes.
    virtual void unpackRules(const lang::ByteArrayPtr& rules);
    // "NOT IMPLEMENTED".
    virtual void writeObject(const io::DataOutputPtr& out);
    virtual void readObject(const io::DataInputPtr& in);

private:
    // -1, 0 or 1 as the local date and time lies before, on or after the rule's transition; month
    // lies in 0..11.
    static std::int32_t compareToRule(std::int32_t month, std::int32_t dayOfMonth, std::int32_t dayOfWeek,
                                      std::int32_t millis, std::int32_t ruleMode, std::int32_t ruleMonth,
                                      std::int32_t ruleDayOfWeek, std::int32_t ruleDay, std::int32_t ruleMillis);
    // Validates one rule's month and time and decodes its day and weekday; prefix names it in messages.
    void decodeRule(const char* prefix, std::int32_t& month, std::int32_t& day, std::int32_t& dayOfWeek,
                    std::int32_t time, std::int32_t& mode);

    std::int32_t startMonth = 0;
    std::int32_t startDay = 0;
    std::int32_t startDayOfWeek = 0;
    std::int32_t startTime = 0;
    std::int32_t endMonth = 0;
    std::int32_t endDay = 0;
    std::int32_t endDayOfWeek = 0;
    std::int32_t endTime = 0;
    std::int32_t startYear = 0;
    std::int32_t rawOffset = 0;
    bool useDaylight = false;
    std::int32_t startMode = 0;
    std::int32_t endMode = 0;
    std::int32_t dstSavings = millisPerHour;
};

}  // namespace tolv::base::java::util
