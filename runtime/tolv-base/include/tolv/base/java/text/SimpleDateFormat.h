#pragma once
// The date format of letter patterns ("yyyy.MM.dd HH:mm:ss z"): each run of one letter stands for
// one calendar field. It prints and reads names through its own date symbols, places two-digit
// years into a 100-year window and reads zones as names, "GMT" offsets or signed numbers.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/text/DateFormat.h"
#include "tolv/base/java/text/DateFormatSymbols.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(SimpleDateFormat, DateFormatPtr);

// Not synchronised. The pattern is stored unchecked and interpreted on every call.
class SimpleDateFormat : public lang::Extends<SimpleDateFormat, DateFormat> {
    TOLV_CLASS(SimpleDateFormat, "tolv.base.java.text.SimpleDateFormat", Default)
public:
    // The calendar field of each pattern index.
    static constexpr std::int32_t LETTER_CALENDAR_FIELDS[18] = {
        util::Calendar::ERA,          util::Calendar::YEAR,        util::Calendar::MONTH,
        util::Calendar::DATE,         util::Calendar::HOUR_OF_DAY, util::Calendar::HOUR_OF_DAY,
        util::Calendar::MINUTE,       util::Calendar::SECOND,      util::Calendar::MILLISECOND,
        util::Calendar::DAY_OF_WEEK,  util::Calendar::DAY_OF_YEAR, util::Calendar::DAY_OF_WEEK_IN_MONTH,
        util::Calendar::WEEK_OF_YEAR, util::Calendar::WEEK_OF_MONTH, util::Calendar::AM_PM,
        util::Calendar::HOUR,         util::Calendar::HOUR,        util::Calendar::ZONE_OFFSET};
    // The DateFormat field of each pattern index.
    static constexpr std::int32_t LETTER_FORMAT_FIELDS[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                              9, 10, 11, 12, 13, 14, 15, 16, 17};
    static constexpr std::int32_t MILLIS_PER_HOUR = 3600000;
    static constexpr std::int32_t MILLIS_PER_MINUTE = 60000;

    // The default locale's short date and time; MissingResourceException without locale data.
    SimpleDateFormat();
    explicit SimpleDateFormat(const lang::StringPtr& pattern);
    SimpleDateFormat(const lang::StringPtr& pattern, const util::LocalePtr& locale);
    // Indexes into the locale's "DateTimePatterns": 0-3 time, 4-7 date, a negative one for none.
    // MissingResourceException when the locale has no such nine patterns.
    SimpleDateFormat(std::int32_t timeIndex, std::int32_t dateIndex, const util::LocalePtr& locale);
    // Shares the pattern, the symbols and the window start.
    SimpleDateFormat(const SimpleDateFormat& other);
    SimpleDateFormat& operator=(const SimpleDateFormat&) = delete;
    ~SimpleDateFormat() override;

    // The pattern's hash.
    std::int32_t hashCode() override;
    // DateFormat's comparison, then the pattern and the symbols.
    bool equals(const lang::ObjectPtr& other) override;
    // With its own calendar, number format and symbols.
    lang::ObjectPtr clone() override;

    using DateFormat::format;
    using DateFormat::parse;
    // IllegalArgumentException "Illegal pattern character 'x'" when a letter without meaning is
    // reached; what was appended before stays.
    lang::StringBufferPtr format(const util::DatePtr& date, const lang::StringBufferPtr& toAppendTo,
                                 const FieldPositionPtr& pos) override;
    // Null with the index back at its start when the text does not fit.
    util::DatePtr parse(const lang::StringPtr& text, const ParsePositionPtr& pos) override;

    virtual void initializeForLocale(const util::LocalePtr& locale);
    // 80 years before now.
    virtual void initializeTwoDigitYearStart();
    virtual void setTwoDigitYearStart(const util::DatePtr& startDate);
    virtual lang::StringPtr formatField(char16_t letter, std::int32_t count, std::int32_t beginOffset,
                                        const FieldPositionPtr& pos);
    // The number format's text with these integer digit bounds, which stay set afterwards.
    virtual lang::StringPtr formatPaddedNumber(std::int64_t value, std::int32_t minDigits, std::int32_t maxDigits);
    // The longest entry found at start ignoring case: sets the field to its index and returns the
    // position after it, or -start.
    virtual std::int32_t matchSymbol(const lang::StringPtr& text, std::int32_t start, std::int32_t field,
                                     const lang::StringArrayPtr& data);
    // The position after the run, or -start when it cannot be read.
    virtual std::int32_t parseField(const lang::StringPtr& text, std::int32_t start, char16_t letter,
                                    std::int32_t count, bool obeyCount, const lang::BooleanArrayPtr& ambiguousYear);
    virtual lang::StringPtr translatePatternLetters(const lang::StringPtr& pattern, const lang::StringPtr& from,
                                                    const lang::StringPtr& to);
    virtual lang::StringPtr toPattern();
    virtual lang::StringPtr toLocalizedPattern();
    virtual void applyPattern(const lang::StringPtr& newPattern);
    virtual void applyLocalizedPattern(const lang::StringPtr& newPattern);
    // A clone either way.
    virtual DateFormatSymbolsPtr getDateFormatSymbols();
    virtual void setDateFormatSymbols(const DateFormatSymbolsPtr& newSymbols);

private:
    // The zone rules of the letter z; the new position or -start.
    std::int32_t parseZone(const lang::StringPtr& text, std::int32_t start, const ParsePositionPtr& pos);
    // Sets the offset of a signed number of hours (below 24) or hhmm; false when out of range.
    bool setParsedOffset(std::int64_t sign, std::int64_t number);

    // Always 1.
    [[maybe_unused]] std::int32_t streamVersion = 1;
    lang::StringPtr pattern;
    DateFormatSymbolsPtr symbols;
    util::DatePtr twoDigitYearStart;
    std::int32_t twoDigitStartYear = 0;
    // The number texts are written here first; every instance has its own, copies included.
    lang::StringBufferPtr digits;
    FieldPositionPtr digitsPosition;
};

}  // namespace tolv::base::java::text
