#pragma once
// The texts a date pattern prints and reads: eras, month and weekday names with their
// abbreviations, the AM/PM markers, the zone names and the localised pattern letters. They come
// from the locale data, or from a built-in German set with the US zone names.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/text/resources/DateFormatZoneData.h"
#include "tolv/base/java/util/Locale.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(DateFormatSymbols, lang::ObjectPtr);

// Not synchronised.
class DateFormatSymbols
    : public lang::Extends<DateFormatSymbols, lang::Object, io::Serializable, lang::Cloneable> {
    TOLV_CLASS(DateFormatSymbols, "tolv.base.java.text.DateFormatSymbols", Default)
public:
    // For the default locale.
    DateFormatSymbols();
    explicit DateFormatSymbols(const util::LocalePtr& locale);
    // Shares every array and the letters.
    DateFormatSymbols(const DateFormatSymbols& other);
    ~DateFormatSymbols() override;

    // The exclusive-or of the hashes of the texts in zone row 0; 0 for an empty table.
    std::int32_t hashCode() override;
    // Every array element by element, then the letters.
    bool equals(const lang::ObjectPtr& other) override;
    // With its own copies of every array (the texts are shared).
    lang::ObjectPtr clone() override;

    // The getters hand out copies and the setters keep copies.
    virtual lang::StringArrayPtr getEras();
    virtual void setEras(const lang::StringArrayPtr& newEras);
    virtual lang::StringArrayPtr getMonths();
    virtual void setMonths(const lang::StringArrayPtr& newMonths);
    virtual lang::StringArrayPtr getShortMonths();
    virtual void setShortMonths(const lang::StringArrayPtr& newShortMonths);
    // Indexed by the day of the week, 1 = Sunday; entry 0 is empty.
    virtual lang::StringArrayPtr getWeekdays();
    virtual void setWeekdays(const lang::StringArrayPtr& newWeekdays);
    virtual lang::StringArrayPtr getShortWeekdays();
    virtual void setShortWeekdays(const lang::StringArrayPtr& newShortWeekdays);
    virtual lang::StringArrayPtr getAmPmStrings();
    virtual void setAmPmStrings(const lang::StringArrayPtr& newAmpms);
    // Rows of [id, long standard, short standard, long daylight, short daylight, ...].
    virtual ZoneStringsPtr getZoneStrings();
    virtual void setZoneStrings(const ZoneStringsPtr& newZoneStrings);
    virtual lang::StringPtr getLocalPatternChars();
    virtual void setLocalPatternChars(const lang::StringPtr& newLocalPatternChars);
    // All eight fields from the locale's data, or the built-in set when any of it is missing or
    // of the wrong shape.
    virtual void loadSymbols(const util::LocalePtr& locale);

    // The first row whose identifier equals id ignoring case; -1 when none does.
    std::int32_t zoneIndexOf(const lang::StringPtr& id);

    // "GyMdkHmsSEDFwWahKz": a letter's position is its pattern index.
    static const lang::StringPtr& patternChars();

private:
    // Formatting and parsing read the arrays in place.
    friend class SimpleDateFormat;

    static lang::StringArrayPtr copyTexts(const lang::StringArrayPtr& source);
    void copyArraysInto(DateFormatSymbols& copy);
    void installBuiltIn();

    lang::StringArrayPtr eras;
    lang::StringArrayPtr months;
    lang::StringArrayPtr shortMonths;
    lang::StringArrayPtr weekdays;
    lang::StringArrayPtr shortWeekdays;
    lang::StringArrayPtr amPmStrings;
    ZoneStringsPtr zoneStrings;
    lang::StringPtr localPatternChars;
};

}  // namespace tolv::base::java::text
