#include "tolv/base/java/text/SimpleDateFormat.h"

#include "LocaleElements.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::text {

using lang::ObjectPtr;
using lang::String;
using lang::StringArrayPtr;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;
using util::Calendar;

namespace {

const StringPtr& gmtPlusPrefix() {
    static const StringPtr text = String::fromUTF8("GMT+");
    return text;
}

const StringPtr& gmtMinusPrefix() {
    static const StringPtr text = String::fromUTF8("GMT-");
    return text;
}

const StringPtr& gmtPrefix() {
    static const StringPtr text = String::fromUTF8("GMT");
    return text;
}

// Locale to its "DateTimePatterns".
const util::HashtablePtr& patternCache() {
    static const util::HashtablePtr table(new util::Hashtable(3));
    return table;
}

constexpr std::int32_t kPatternCount = 9;

bool isPatternLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The character at i, or -1 beyond either end: a missing character matches nothing.
std::int32_t charAt(const StringPtr& text, std::int64_t i) {
    return i >= 0 && i < text->length() ? text->charAt(static_cast<std::int32_t>(i)) : -1;
}

// Entry i of a symbol array; the calendar may give a value the array lacks.
const StringPtr& entryAt(const StringArrayPtr& array, std::int32_t i) {
    if (i < 0 || i >= array->length) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(i));
    }
    return (*array)[i];
}

StringArrayPtr dateTimePatterns(const util::LocalePtr& locale) {
    StringArrayPtr patterns(patternCache()->get(locale));
    if (patterns.isNull()) {
        patterns = detail::checkedArray(detail::localeElements(locale), "DateTimePatterns", kPatternCount, 0);
        patternCache()->put(locale, patterns);
    }
    return patterns;
}

}  // namespace

SimpleDateFormat::SimpleDateFormat() : SimpleDateFormat(SHORT, SHORT + 4, util::Locale::getDefault()) {}

SimpleDateFormat::SimpleDateFormat(const StringPtr& newPattern)
    : SimpleDateFormat(newPattern, util::Locale::getDefault()) {}

SimpleDateFormat::SimpleDateFormat(const StringPtr& newPattern, const util::LocalePtr& locale)
    : pattern(newPattern), symbols(new DateFormatSymbols(locale)) {
    initializeForLocale(locale);
}

SimpleDateFormat::SimpleDateFormat(std::int32_t timeIndex, std::int32_t dateIndex, const util::LocalePtr& locale) {
    const StringArrayPtr patterns = dateTimePatterns(locale);
    symbols = DateFormatSymbolsPtr(new DateFormatSymbols(locale));
    if (timeIndex >= 0 && dateIndex >= 0) {
        const lang::ObjectArrayPtr arguments(
            new lang::ObjectArray({entryAt(patterns, timeIndex), entryAt(patterns, dateIndex)}));
        pattern = MessageFormat::format(entryAt(patterns, 8), arguments);
    } else if (timeIndex >= 0) {
        pattern = entryAt(patterns, timeIndex);
    } else if (dateIndex >= 0) {
        pattern = entryAt(patterns, dateIndex);
    } else {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(String::fromUTF8("No date or time style specified")));
    }
    initializeForLocale(locale);
}

SimpleDateFormat::SimpleDateFormat(const SimpleDateFormat& other)
    : Extends(other),
      streamVersion(other.streamVersion),
      pattern(other.pattern),
      symbols(other.symbols),
      twoDigitYearStart(other.twoDigitYearStart),
      twoDigitStartYear(other.twoDigitStartYear) {}

SimpleDateFormat::~SimpleDateFormat() = default;

void SimpleDateFormat::initializeForLocale(const util::LocalePtr& locale) {
    calendar = Calendar::getInstance(util::TimeZone::getDefault(), locale);
    numberFormat = NumberFormat::getInstance(locale);
    numberFormat->setGroupingUsed(false);
    if (lang::Object::instanceOf(numberFormat, DecimalFormat::classInfo().get())) {
        DecimalFormatPtr(numberFormat)->setDecimalSeparatorAlwaysShown(false);
    }
    numberFormat->setParseIntegerOnly(true);
    numberFormat->setMinimumFractionDigits(0);
    initializeTwoDigitYearStart();
}

void SimpleDateFormat::initializeTwoDigitYearStart() {
    calendar->setTime(util::DatePtr(new util::Date()));
    calendar->add(Calendar::YEAR, -80);
    setTwoDigitYearStart(calendar->getTime());
}

void SimpleDateFormat::setTwoDigitYearStart(const util::DatePtr& startDate) {
    twoDigitYearStart = startDate;
    calendar->setTime(startDate);
    twoDigitStartYear = calendar->get(Calendar::YEAR);
}

std::int32_t SimpleDateFormat::hashCode() { return pattern->hashCode(); }

bool SimpleDateFormat::equals(const ObjectPtr& other) {
    if (!DateFormat::equals(other)) return false;
    const auto& o = static_cast<const SimpleDateFormat&>(*other);
    return pattern->equals(ObjectPtr(o.pattern)) && symbols->equals(ObjectPtr(o.symbols));
}

ObjectPtr SimpleDateFormat::clone() {
    const SimpleDateFormatPtr copy(DateFormat::clone());
    copy->symbols = DateFormatSymbolsPtr(symbols->clone());
    return copy;
}

StringBufferPtr SimpleDateFormat::format(const util::DatePtr& date, const StringBufferPtr& toAppendTo,
                                         const FieldPositionPtr& pos) {
    pos->setBeginIndex(0);
    pos->setEndIndex(0);
    calendar->setTime(date);
    bool inQuote = false;
    char16_t prev = 0;
    std::int32_t count = 0;
    std::int32_t quoteGap = 1;
    auto flush = [&] { toAppendTo->append(formatField(prev, count, toAppendTo->length(), pos)); };
    const std::int32_t length = pattern->length();
    for (std::int32_t i = 0; i < length; ++i) {
        const char16_t c = pattern->charAt(i);
        if (inQuote) {
            if (c == u'\'') {
                inQuote = false;
                // Two quotes in a row stand for one.
                if (count == 0) {
                    toAppendTo->append(c);
                } else {
                    count = 0;
                }
                quoteGap = 0;
            } else {
                toAppendTo->append(c);
                ++count;
            }
            continue;
        }
        if (c == u'\'') {
            inQuote = true;
            if (count > 0) {
                flush();
                count = 0;
                prev = 0;
            }
            if (quoteGap == 0) {
                toAppendTo->append(c);
                count = 1;
            }
        } else if (isPatternLetter(c)) {
            if (c != prev && count > 0) {
                flush();
                prev = c;
                count = 1;
            } else {
                prev = c;
                ++count;
            }
        } else {
            if (count > 0) {
                flush();
                toAppendTo->append(c);
                prev = 0;
                count = 0;
            } else {
                toAppendTo->append(c);
            }
        }
        ++quoteGap;
    }
    // Inside an unterminated quote the count is of literal characters.
    if (count > 0 && !inQuote) flush();
    return toAppendTo;
}

StringPtr SimpleDateFormat::formatField(char16_t letter, std::int32_t count, std::int32_t beginOffset,
                                        const FieldPositionPtr& pos) {
    const std::int32_t index = DateFormatSymbols::patternChars()->indexOf(letter);
    if (index < 0) {
        const StringBufferPtr message(new StringBuffer(String::fromUTF8("Illegal pattern character '")));
        message->append(letter);
        message->append(u'\'');
        throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(message->toString()));
    }
    const std::int32_t field = LETTER_CALENDAR_FIELDS[index];
    const std::int32_t value = calendar->get(field);
    StringPtr text;
    switch (index) {
        case 0:
            text = entryAt(symbols->eras, value);
            break;
        case 1:
            text = count >= 4 ? formatPaddedNumber(value, 4, 10) : formatPaddedNumber(value, 2, 2);
            break;
        case 2:
            if (count >= 4) {
                text = entryAt(symbols->months, value);
            } else if (count == 3) {
                text = entryAt(symbols->shortMonths, value);
            } else {
                text = formatPaddedNumber(std::int64_t{value} + 1, count, 10);
            }
            break;
        case 4:
            text = value == 0 ? formatPaddedNumber(std::int64_t{calendar->getMaximum(Calendar::HOUR_OF_DAY)} + 1, count, 10)
                              : formatPaddedNumber(value, count, 10);
            break;
        case 8:
            if (count >= 3) {
                text = formatPaddedNumber(value, 3, 10);
            } else if (count == 2) {
                text = formatPaddedNumber(value / 10, 2, 10);
            } else {
                text = formatPaddedNumber(value / 100, 1, 10);
            }
            break;
        case 9:
            text = entryAt(count >= 4 ? symbols->weekdays : symbols->shortWeekdays, value);
            break;
        case 14:
            text = entryAt(symbols->amPmStrings, value);
            break;
        case 15:
            text = value == 0 ? formatPaddedNumber(std::int64_t{calendar->getLeastMaximum(Calendar::HOUR)} + 1, count, 10)
                              : formatPaddedNumber(value, count, 10);
            break;
        case 17: {
            const std::int32_t zoneIndex = symbols->zoneIndexOf(calendar->getTimeZone()->getID());
            if (zoneIndex == -1) {
                std::int64_t offset =
                    std::int64_t{calendar->get(Calendar::ZONE_OFFSET)} + calendar->get(Calendar::DST_OFFSET);
                const StringBufferPtr zoneText(new StringBuffer());
                if (offset < 0) {
                    zoneText->append(gmtMinusPrefix());
                    offset = -offset;
                } else {
                    zoneText->append(gmtPlusPrefix());
                }
                zoneText->append(formatPaddedNumber(offset / MILLIS_PER_HOUR, 2, 2));
                zoneText->append(u':');
                zoneText->append(formatPaddedNumber((offset % MILLIS_PER_HOUR) / MILLIS_PER_MINUTE, 2, 2));
                text = zoneText->toString();
            } else {
                const StringArrayPtr& row = (*symbols->zoneStrings)[zoneIndex];
                const bool daylight = calendar->get(Calendar::DST_OFFSET) != 0;
                text = entryAt(row, daylight ? (count >= 4 ? 3 : 4) : (count >= 4 ? 1 : 2));
            }
            break;
        }
        default:
            text = formatPaddedNumber(value, count, 10);
            break;
    }
    if (pos->getField() == LETTER_FORMAT_FIELDS[index] && pos->getBeginIndex() == 0 && pos->getEndIndex() == 0) {
        pos->setBeginIndex(beginOffset);
        pos->setEndIndex(beginOffset + (text.isNull() ? 4 : text->length()));
    }
    return text;
}

StringPtr SimpleDateFormat::formatPaddedNumber(std::int64_t value, std::int32_t minDigits, std::int32_t maxDigits) {
    numberFormat->setMinimumIntegerDigits(minDigits);
    numberFormat->setMaximumIntegerDigits(maxDigits);
    if (digits.isNull()) {
        digits = StringBufferPtr(new StringBuffer(16));
        digitsPosition = FieldPositionPtr(new FieldPosition(0));
    }
    digits->setLength(0);
    return numberFormat->format(value, digits, digitsPosition)->toString();
}

util::DatePtr SimpleDateFormat::parse(const StringPtr& text, const ParsePositionPtr& pos) {
    const std::int32_t oldStart = pos->getIndex();
    if (oldStart < 0 || oldStart > text->length()) return util::DatePtr();
    std::int32_t start = oldStart;
    const lang::BooleanArrayPtr ambiguousYear(new lang::BooleanArray(1));
    calendar->clear();
    bool inQuote = false;
    char16_t prev = 0;
    std::int32_t count = 0;
    std::int32_t quoteGap = 1;
    const auto fail = [&] {
        pos->setIndex(oldStart);
        return util::DatePtr();
    };
    const std::int32_t length = pattern->length();
    for (std::int32_t i = 0; i < length; ++i) {
        const char16_t c = pattern->charAt(i);
        if (inQuote) {
            if (c == u'\'') {
                inQuote = false;
                if (count == 0) {
                    if (charAt(text, start) != u'\'') return fail();
                    ++start;
                }
                count = 0;
                quoteGap = 0;
            } else {
                if (charAt(text, start) != c) return fail();
                ++count;
                ++start;
            }
            continue;
        }
        if (c == u'\'') {
            inQuote = true;
            if (count > 0) {
                start = parseField(text, start, prev, count, false, ambiguousYear);
                if (start < 0) return fail();
                count = 0;
                prev = 0;
            }
            if (quoteGap == 0) {
                if (charAt(text, start) != u'\'') return fail();
                ++start;
                count = 1;
            }
        } else if (isPatternLetter(c)) {
            if (c != prev && count > 0) {
                // The field abuts the next one, so its width comes from the pattern.
                start = parseField(text, start, prev, count, true, ambiguousYear);
                if (start < 0) return fail();
                prev = c;
                count = 1;
            } else {
                prev = c;
                ++count;
            }
        } else {
            if (count > 0) {
                start = parseField(text, start, prev, count, false, ambiguousYear);
                if (start < 0 || charAt(text, start) != c) return fail();
                ++start;
                count = 0;
                prev = 0;
            } else {
                if (charAt(text, start) != c) return fail();
                ++start;
            }
        }
        ++quoteGap;
    }
    if (count > 0 && !inQuote) {
        start = parseField(text, start, prev, count, false, ambiguousYear);
        if (start < 0) return fail();
    }
    pos->setIndex(start);
    try {
        if ((*ambiguousYear)[0]) {
            const util::CalendarPtr saved(calendar->clone());
            util::DatePtr date = calendar->getTime();
            if (date->before(twoDigitYearStart)) {
                saved->set(Calendar::YEAR, twoDigitStartYear + 100);
                date = saved->getTime();
            }
            return date;
        }
        return calendar->getTime();
    } catch (const lang::IllegalArgumentExceptionPtr&) {
        return fail();
    }
}

std::int32_t SimpleDateFormat::matchSymbol(const StringPtr& text, std::int32_t start, std::int32_t field,
                                           const StringArrayPtr& data) {
    const std::int32_t begin = field == Calendar::DAY_OF_WEEK ? 1 : 0;
    std::int32_t best = -1;
    std::int32_t bestLength = 0;
    for (std::int32_t i = begin; i < data->length; ++i) {
        const StringPtr& entry = (*data)[i];
        if (entry.isNull()) continue;
        const std::int32_t entryLength = entry->length();
        if (entryLength > bestLength && text->regionMatches(true, start, entry, 0, entryLength)) {
            best = i;
            bestLength = entryLength;
        }
    }
    if (best < 0) return -start;
    calendar->set(field, best);
    return start + bestLength;
}

std::int32_t SimpleDateFormat::parseField(const StringPtr& text, std::int32_t start, char16_t letter,
                                          std::int32_t count, bool obeyCount,
                                          const lang::BooleanArrayPtr& ambiguousYear) {
    const std::int32_t index = DateFormatSymbols::patternChars()->indexOf(letter);
    if (index < 0) return -start;
    const ParsePositionPtr pos(new ParsePosition(start));
    const std::int32_t length = text->length();
    for (;;) {
        if (pos->getIndex() >= length) return -start;
        const char16_t c = text->charAt(pos->getIndex());
        if (c != u' ' && c != u'\t') break;
        pos->setIndex(pos->getIndex() + 1);
    }
    std::int32_t value = 0;
    const auto readNumber = [&] {
        lang::NumberPtr number;
        if (obeyCount) {
            if (std::int64_t{start} + count > length) return false;
            number = numberFormat->parse(text->substring(0, start + count), pos);
        } else {
            number = numberFormat->parse(text, pos);
        }
        if (number.isNull()) return false;
        value = number->intValue();
        return true;
    };
    switch (index) {
        case 0:
            return matchSymbol(text, start, Calendar::ERA, symbols->eras);
        case 1: {
            if (!readNumber()) return -start;
            std::int32_t year = value;
            if (count <= 2 && pos->getIndex() == start + 2 && lang::Character::isDigit(text->charAt(start)) &&
                lang::Character::isDigit(text->charAt(start + 1))) {
                const std::int32_t century = twoDigitStartYear % 100;
                (*ambiguousYear)[0] = value == century;
                year = value + (twoDigitStartYear / 100) * 100 + (value < century ? 100 : 0);
            }
            calendar->set(Calendar::YEAR, year);
            return pos->getIndex();
        }
        case 2: {
            if (count <= 2) {
                if (!readNumber()) return -start;
                calendar->set(Calendar::MONTH, static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - 1u));
                return pos->getIndex();
            }
            const std::int32_t result = matchSymbol(text, start, Calendar::MONTH, symbols->months);
            return result > 0 ? result : matchSymbol(text, start, Calendar::MONTH, symbols->shortMonths);
        }
        case 4:
            if (!readNumber()) return -start;
            if (std::int64_t{value} == std::int64_t{calendar->getMaximum(Calendar::HOUR_OF_DAY)} + 1) value = 0;
            calendar->set(Calendar::HOUR_OF_DAY, value);
            return pos->getIndex();
        case 9: {
            const std::int32_t result = matchSymbol(text, start, Calendar::DAY_OF_WEEK, symbols->weekdays);
            return result > 0 ? result : matchSymbol(text, start, Calendar::DAY_OF_WEEK, symbols->shortWeekdays);
        }
        case 14:
            return matchSymbol(text, start, Calendar::AM_PM, symbols->amPmStrings);
        case 15:
            if (!readNumber()) return -start;
            if (std::int64_t{value} == std::int64_t{calendar->getLeastMaximum(Calendar::HOUR)} + 1) value = 0;
            calendar->set(Calendar::HOUR, value);
            return pos->getIndex();
        case 17:
            return parseZone(text, start, pos);
        default:
            if (!readNumber()) return -start;
            calendar->set(LETTER_CALENDAR_FIELDS[index], value);
            return pos->getIndex();
    }
}

std::int32_t SimpleDateFormat::parseZone(const StringPtr& text, std::int32_t start, const ParsePositionPtr& pos) {
    if (text->regionMatches(true, start, gmtPrefix(), 0, gmtPrefix()->length())) {
        calendar->set(Calendar::DST_OFFSET, 0);
        const std::int32_t afterPrefix = start + gmtPrefix()->length();
        const std::int32_t sign = charAt(text, afterPrefix) == u'+' ? 1 : charAt(text, afterPrefix) == u'-' ? -1 : 0;
        if (sign == 0) {
            calendar->set(Calendar::ZONE_OFFSET, 0);
            return afterPrefix;
        }
        pos->setIndex(afterPrefix + 1);
        const lang::NumberPtr first = numberFormat->parse(text, pos);
        if (first.isNull()) return -start;
        std::int64_t number = first->intValue();
        if (charAt(text, pos->getIndex()) == u':') {
            pos->setIndex(pos->getIndex() + 1);
            const lang::NumberPtr minutes = numberFormat->parse(text, pos);
            if (minutes.isNull()) return -start;
            const std::int64_t total = number * 60 + minutes->intValue();
            return setParsedOffset(sign, total * MILLIS_PER_MINUTE) ? pos->getIndex() : -start;
        }
        return setParsedOffset(sign, (number < 24 ? number * 60 : (number / 100) * 60 + number % 100) *
                                         MILLIS_PER_MINUTE)
                   ? pos->getIndex()
                   : -start;
    }
    const ZoneStringsPtr& zones = symbols->zoneStrings;
    for (std::int32_t i = 0; i < zones->length; ++i) {
        const StringArrayPtr& row = (*zones)[i];
        if (row.isNull() || row->length == 0 || (*row)[0].isNull()) continue;
        for (std::int32_t j = 1; j <= 4 && j < row->length; ++j) {
            const StringPtr& name = (*row)[j];
            if (name.isNull() || !text->regionMatches(true, start, name, 0, name->length())) continue;
            calendar->set(Calendar::ZONE_OFFSET, util::TimeZone::getTimeZone((*row)[0])->getRawOffset());
            calendar->set(Calendar::DST_OFFSET, j >= 3 ? MILLIS_PER_HOUR : 0);
            return start + name->length();
        }
    }
    const DecimalFormatPtr signedNumber(new DecimalFormat(String::fromUTF8("+####;-####")));
    signedNumber->setParseIntegerOnly(true);
    const lang::NumberPtr number = signedNumber->parse(text, pos);
    if (number.isNull()) return -start;
    const std::int64_t value = number->intValue();
    const std::int64_t magnitude = value < 0 ? -value : value;
    const std::int64_t minutes = magnitude < 24 ? magnitude * 60 : (magnitude / 100) * 60 + magnitude % 100;
    return setParsedOffset(value < 0 ? -1 : 1, minutes * MILLIS_PER_MINUTE) ? pos->getIndex() : -start;
}

bool SimpleDateFormat::setParsedOffset(std::int64_t sign, std::int64_t magnitude) {
    std::int64_t offset = magnitude * sign;
    const bool daylight = calendar->getTimeZone()->useDaylightTime();
    if (daylight) offset -= MILLIS_PER_HOUR;
    if (offset < INT32_MIN || offset > INT32_MAX) return false;
    // A zone with daylight saving carries one hour of the offset as daylight time.
    if (daylight) calendar->set(Calendar::DST_OFFSET, MILLIS_PER_HOUR);
    calendar->set(Calendar::ZONE_OFFSET, static_cast<std::int32_t>(offset));
    return true;
}

StringPtr SimpleDateFormat::translatePatternLetters(const StringPtr& source, const StringPtr& from, const StringPtr& to) {
    const StringBufferPtr result(new StringBuffer());
    bool inQuote = false;
    const std::int32_t length = source->length();
    for (std::int32_t i = 0; i < length; ++i) {
        char16_t c = source->charAt(i);
        if (inQuote) {
            if (c == u'\'') inQuote = false;
        } else if (c == u'\'') {
            inQuote = true;
        } else if (isPatternLetter(c)) {
            const std::int32_t index = from->indexOf(c);
            if (index == -1) {
                const StringBufferPtr message(new StringBuffer(String::fromUTF8("Illegal pattern  character '")));
                message->append(c);
                message->append(u'\'');
                throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(message->toString()));
            }
            c = to->charAt(index);
        }
        result->append(c);
    }
    if (inQuote) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(String::fromUTF8("Unfinished quote in pattern")));
    }
    return result->toString();
}

StringPtr SimpleDateFormat::toPattern() { return pattern; }

StringPtr SimpleDateFormat::toLocalizedPattern() {
    return translatePatternLetters(pattern, DateFormatSymbols::patternChars(), symbols->localPatternChars);
}

void SimpleDateFormat::applyPattern(const StringPtr& newPattern) { pattern = newPattern; }

void SimpleDateFormat::applyLocalizedPattern(const StringPtr& newPattern) {
    pattern = translatePatternLetters(newPattern, symbols->localPatternChars, DateFormatSymbols::patternChars());
}

DateFormatSymbolsPtr SimpleDateFormat::getDateFormatSymbols() { return DateFormatSymbolsPtr(symbols->clone()); }

void SimpleDateFormat::setDateFormatSymbols(const DateFormatSymbolsPtr& newSymbols) {
    symbols = DateFormatSymbolsPtr(newSymbols->clone());
}

TOLV_REGISTER_CLASS_AT_LOAD(SimpleDateFormat)

}  // namespace tolv::base::java::text
