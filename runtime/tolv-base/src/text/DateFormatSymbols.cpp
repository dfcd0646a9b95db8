#include "tolv/base/java/text/DateFormatSymbols.h"

#include "LocaleElements.h"
#include "tolv/base/java/lang/CloneNotSupportedException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/text/Utility.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::text {

using lang::ObjectArray;
using lang::ObjectArrayPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;
using lang::StringPtr;

namespace {

// Locale to {locale elements, zone data}; failed lookups are not kept.
const util::HashtablePtr& bundleCache() {
    static const util::HashtablePtr table(new util::Hashtable(3));
    return table;
}

using detail::textArray;
using detail::throwMissing;

// The text array under key with a length in min..max.
StringArrayPtr sizedArray(const util::ResourceBundlePtr& bundle, const char* key, std::int32_t min, std::int32_t max) {
    const StringArrayPtr array = bundle->getStringArray(String::fromUTF8(key));
    if (array->length < min || array->length > max) throwMissing(bundle, key);
    return array;
}

// The day names with the empty entry 0 in front; missing days stay null.
StringArrayPtr weekdayArray(const util::ResourceBundlePtr& bundle, const char* key) {
    const StringArrayPtr names = sizedArray(bundle, key, 0, 7);
    const StringArrayPtr days(new StringArray(8));
    (*days)[0] = String::fromUTF8("");
    for (std::int32_t i = 0; i < names->length; ++i) (*days)[i + 1] = (*names)[i];
    return days;
}

// A non-empty table whose rows hold at least five texts and nothing but texts.
ZoneStringsPtr zoneTable(const util::ResourceBundlePtr& bundle) {
    const ObjectPtr value = bundle->getObject(String::fromUTF8("zoneStrings"));
    auto* rows = dynamic_cast<ObjectArray*>(value.get());
    if (rows == nullptr || rows->length == 0) throwMissing(bundle, "zoneStrings");
    bool typed = dynamic_cast<ZoneStrings*>(rows) != nullptr;
    for (std::int32_t i = 0; i < rows->length; ++i) {
        auto* row = dynamic_cast<ObjectArray*>((*rows)[i].get());
        if (row == nullptr || row->length < 5) throwMissing(bundle, "zoneStrings");
        for (std::int32_t j = 0; j < row->length; ++j) {
            const bool required = j < 5;
            const ObjectPtr& entry = (*row)[j];
            const bool isText = lang::Object::instanceOf(entry, String::classInfo().get());
            if (!isText && (required || !entry.isNull())) throwMissing(bundle, "zoneStrings");
        }
        typed = typed && dynamic_cast<StringArray*>(row) != nullptr;
    }
    if (typed) return ZoneStringsPtr(value);
    // Rows given as plain object arrays of texts are taken over as text arrays.
    const ZoneStringsPtr table(new ZoneStrings(rows->length));
    for (std::int32_t i = 0; i < rows->length; ++i) {
        const auto& row = static_cast<const ObjectArray&>(*(*rows)[i]);
        const StringArrayPtr copy(new StringArray(row.length));
        for (std::int32_t j = 0; j < row.length; ++j) (*copy)[j] = StringPtr(row[j]);
        (*table)[i] = copy;
    }
    return table;
}

}  // namespace

DateFormatSymbols::DateFormatSymbols() : DateFormatSymbols(util::Locale::getDefault()) {}

DateFormatSymbols::DateFormatSymbols(const util::LocalePtr& locale) { loadSymbols(locale); }

DateFormatSymbols::DateFormatSymbols(const DateFormatSymbols& other) = default;

DateFormatSymbols::~DateFormatSymbols() = default;

const StringPtr& DateFormatSymbols::patternChars() {
    static const StringPtr letters = String::fromUTF8("GyMdkHmsSEDFwWahKz");
    return letters;
}

void DateFormatSymbols::loadSymbols(const util::LocalePtr& locale) {
    try {
        ObjectArrayPtr bundles(bundleCache()->get(locale));
        if (bundles.isNull()) {
            const util::ResourceBundlePtr elements = detail::localeElements(locale);
            const util::ResourceBundlePtr zones = util::ResourceBundle::getBundle(
                String::fromUTF8("tolv.base.java.text.resources.DateFormatZoneData"), locale);
            bundles = ObjectArrayPtr(new ObjectArray({elements, zones}));
            bundleCache()->put(locale, bundles);
        }
        const util::ResourceBundlePtr elements((*bundles)[0]);
        const util::ResourceBundlePtr zones((*bundles)[1]);
        const StringArrayPtr newEras = sizedArray(elements, "Eras", 2, INT32_MAX);
        const StringArrayPtr newMonths = sizedArray(elements, "MonthNames", 12, INT32_MAX);
        const StringArrayPtr newShortMonths = sizedArray(elements, "MonthAbbreviations", 12, INT32_MAX);
        const StringArrayPtr newWeekdays = weekdayArray(elements, "DayNames");
        const StringArrayPtr newShortWeekdays = weekdayArray(elements, "DayAbbreviations");
        const StringArrayPtr newAmPm = sizedArray(elements, "AmPmMarkers", 2, INT32_MAX);
        const ZoneStringsPtr newZones = zoneTable(zones);
        const ObjectPtr letters = zones->getObject(String::fromUTF8("localPatternChars"));
        if (!lang::Object::instanceOf(letters, String::classInfo().get()) || StringPtr(letters)->length() != 18) {
            throwMissing(zones, "localPatternChars");
        }
        eras = newEras;
        months = newMonths;
        shortMonths = newShortMonths;
        weekdays = newWeekdays;
        shortWeekdays = newShortWeekdays;
        amPmStrings = newAmPm;
        zoneStrings = newZones;
        localPatternChars = StringPtr(letters);
    } catch (const lang::ExceptionPtr&) {
        installBuiltIn();
    }
}

void DateFormatSymbols::installBuiltIn() {
    eras = textArray({"v. Chr.", "n. Chr."});
    months = textArray({"Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August", "September",
                    "Oktober", "November", "Dezember", ""});
    shortMonths = textArray({"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez", ""});
    weekdays = textArray({"", "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"});
    shortWeekdays = textArray({"", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"});
    amPmStrings = textArray({"AM", "PM"});
    zoneStrings = resources::DateFormatZoneData::zoneTable();
    localPatternChars = resources::DateFormatZoneData::patternLetters();
}

StringArrayPtr DateFormatSymbols::copyTexts(const StringArrayPtr& source) {
    const StringArrayPtr copy(new StringArray(source->length));
    lang::System::arraycopy(source, 0, copy, 0, source->length);
    return copy;
}

StringArrayPtr DateFormatSymbols::getEras() { return copyTexts(eras); }
void DateFormatSymbols::setEras(const StringArrayPtr& newEras) { eras = copyTexts(newEras); }
StringArrayPtr DateFormatSymbols::getMonths() { return copyTexts(months); }
void DateFormatSymbols::setMonths(const StringArrayPtr& newMonths) { months = copyTexts(newMonths); }
StringArrayPtr DateFormatSymbols::getShortMonths() { return copyTexts(shortMonths); }
void DateFormatSymbols::setShortMonths(const StringArrayPtr& newShortMonths) { shortMonths = copyTexts(newShortMonths); }
StringArrayPtr DateFormatSymbols::getWeekdays() { return copyTexts(weekdays); }
void DateFormatSymbols::setWeekdays(const StringArrayPtr& newWeekdays) { weekdays = copyTexts(newWeekdays); }
StringArrayPtr DateFormatSymbols::getShortWeekdays() { return copyTexts(shortWeekdays); }
void DateFormatSymbols::setShortWeekdays(const StringArrayPtr& newShortWeekdays) {
    shortWeekdays = copyTexts(newShortWeekdays);
}
StringArrayPtr DateFormatSymbols::getAmPmStrings() { return copyTexts(amPmStrings); }
void DateFormatSymbols::setAmPmStrings(const StringArrayPtr& newAmpms) { amPmStrings = copyTexts(newAmpms); }

ZoneStringsPtr DateFormatSymbols::getZoneStrings() {
    const ZoneStringsPtr copy(new ZoneStrings(zoneStrings->length));
    for (std::int32_t i = 0; i < zoneStrings->length; ++i) (*copy)[i] = copyTexts((*zoneStrings)[i]);
    return copy;
}

void DateFormatSymbols::setZoneStrings(const ZoneStringsPtr& newZoneStrings) {
    const ZoneStringsPtr copy(new ZoneStrings(newZoneStrings->length));
    for (std::int32_t i = 0; i < newZoneStrings->length; ++i) (*copy)[i] = copyTexts((*newZoneStrings)[i]);
    zoneStrings = copy;
}

StringPtr DateFormatSymbols::getLocalPatternChars() { return StringPtr(new String(localPatternChars)); }

void DateFormatSymbols::setLocalPatternChars(const StringPtr& newLocalPatternChars) {
    localPatternChars = StringPtr(new String(newLocalPatternChars));
}

std::int32_t DateFormatSymbols::zoneIndexOf(const StringPtr& id) {
    for (std::int32_t i = 0; i < zoneStrings->length; ++i) {
        const StringArrayPtr& row = (*zoneStrings)[i];
        if (row.isNull() || row->length == 0) continue;
        if (!(*row)[0].isNull() && (*row)[0]->equalsIgnoreCase(id)) return i;
    }
    return -1;
}

std::int32_t DateFormatSymbols::hashCode() {
    std::int32_t result = 0;
    if (zoneStrings->length == 0) return result;
    const StringArrayPtr& row = (*zoneStrings)[0];
    for (std::int32_t i = 0; i < row->length; ++i) {
        if (!(*row)[i].isNull()) result ^= (*row)[i]->hashCode();
    }
    return result;
}

bool DateFormatSymbols::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (other.isNull() || other->getClassObject() != getClassObject()) return false;
    const auto& o = static_cast<const DateFormatSymbols&>(*other);
    if (!Utility::arrayEquals(eras, o.eras) || !Utility::arrayEquals(months, o.months) ||
        !Utility::arrayEquals(shortMonths, o.shortMonths) || !Utility::arrayEquals(weekdays, o.weekdays) ||
        !Utility::arrayEquals(shortWeekdays, o.shortWeekdays) || !Utility::arrayEquals(amPmStrings, o.amPmStrings) ||
        !Utility::arrayEquals(zoneStrings, o.zoneStrings)) {
        return false;
    }
    return localPatternChars->equals(o.localPatternChars);
}

ObjectPtr DateFormatSymbols::clone() {
    try {
        const DateFormatSymbolsPtr copy(Object::clone());
        copyArraysInto(*copy);
        return copy;
    } catch (const lang::CloneNotSupportedExceptionPtr&) {
        throw lang::InternalErrorPtr(new lang::InternalError());
    }
}

void DateFormatSymbols::copyArraysInto(DateFormatSymbols& copy) {
    copy.eras = copyTexts(eras);
    copy.months = copyTexts(months);
    copy.shortMonths = copyTexts(shortMonths);
    copy.weekdays = copyTexts(weekdays);
    copy.shortWeekdays = copyTexts(shortWeekdays);
    copy.amPmStrings = copyTexts(amPmStrings);
    // The copy needs a table of its own before its rows are replaced.
    copy.zoneStrings = ZoneStringsPtr(new ZoneStrings(zoneStrings->length));
    for (std::int32_t i = 0; i < copy.zoneStrings->length; ++i) (*copy.zoneStrings)[i] = copyTexts((*zoneStrings)[i]);
    copy.localPatternChars = StringPtr(new String(localPatternChars));
}

TOLV_REGISTER_CLASS_AT_LOAD(DateFormatSymbols)

}  // namespace tolv::base::java::text
