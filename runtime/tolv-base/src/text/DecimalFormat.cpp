#include "tolv/base/java/text/DecimalFormat.h"

#include <cmath>
#include <string>
#include <string_view>

#include "LocaleElements.h"
#include "base/Saturate.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::text {

using lang::MonitorGuard;
using lang::NumberPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

constexpr int kStatusInfinite = 0;
constexpr int kStatusPositive = 1;

constexpr char16_t kPatternZeroDigit = u'0';
constexpr char16_t kPatternDigit = u'#';
constexpr char16_t kPatternGroupingSeparator = u',';
constexpr char16_t kPatternDecimalSeparator = u'.';
constexpr char16_t kPatternPercent = u'%';
constexpr char16_t kPatternPerMill = u'\u2030';
constexpr char16_t kPatternSeparator = u';';
constexpr char16_t kQuote = u'\'';
constexpr char16_t kCurrencySign = u'\u00A4';

// Locale to its first "NumberPatterns" entry.
const util::HashtablePtr& cachedLocaleData() {
    static const util::HashtablePtr table(new util::Hashtable(3));
    return table;
}

StringPtr defaultPattern(const util::LocalePtr& locale) {
    StringPtr pattern(cachedLocaleData()->get(locale));
    if (pattern.isNull()) {
        pattern = (*detail::checkedArray(detail::localeElements(locale), "NumberPatterns", 3, 0))[0];
        cachedLocaleData()->put(locale, pattern);
    }
    return pattern;
}

StringPtr text(const std::u16string& units) { return StringPtr(new String(units)); }

std::u16string_view unitsOf(const StringPtr& s) { return s->units(); }

// Whether text holds s at position; never reads outside either.
bool matchesAt(std::u16string_view text, std::int32_t position, std::u16string_view s) {
    return position >= 0 && static_cast<std::size_t>(position) <= text.size() &&
           text.size() - static_cast<std::size_t>(position) >= s.size() &&
           text.compare(static_cast<std::size_t>(position), s.size(), s) == 0;
}

std::int32_t lengthOf(const StringPtr& s) { return s->length(); }

// The pattern between double quotes, as pattern errors end.
[[noreturn]] void throwPatternError(const char* message, const StringPtr& pattern) {
    throw lang::IllegalArgumentExceptionPtr(
        new lang::IllegalArgumentException(message + (String::fromUTF8("\"") + pattern) + String::fromUTF8("\"")));
}

[[noreturn]] void throwUnquoted(char16_t c, const StringPtr& pattern) {
    const StringPtr message = String::fromUTF8("Unquoted special character '") + StringPtr(new String(c)) +
                              String::fromUTF8("' in pattern \"") + pattern + String::fromUTF8("\"");
    throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(message));
}

std::int32_t saturatedInt(std::int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(value);
}

std::int64_t wrappedNegation(std::int64_t value) {
    return static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(value));
}

}  // namespace

DecimalFormat::DecimalFormat()
    : digitList(new DigitList()),
      positivePrefix(String::fromUTF8("")),
      positiveSuffix(String::fromUTF8("")),
      negativePrefix(String::fromUTF8("-")),
      negativeSuffix(String::fromUTF8("")) {
    const util::LocalePtr locale = util::Locale::getDefault();
    const StringPtr pattern = defaultPattern(locale);
    symbols = DecimalFormatSymbolsPtr(new DecimalFormatSymbols(locale));
    applyPattern(pattern, false);
}

DecimalFormat::DecimalFormat(const StringPtr& pattern)
    : digitList(new DigitList()),
      positivePrefix(String::fromUTF8("")),
      positiveSuffix(String::fromUTF8("")),
      negativePrefix(String::fromUTF8("-")),
      negativeSuffix(String::fromUTF8("")),
      symbols(new DecimalFormatSymbols(util::Locale::getDefault())) {
    applyPattern(pattern, false);
}

DecimalFormat::DecimalFormat(const StringPtr& pattern, const DecimalFormatSymbolsPtr& newSymbols)
    : digitList(new DigitList()),
      positivePrefix(String::fromUTF8("")),
      positiveSuffix(String::fromUTF8("")),
      negativePrefix(String::fromUTF8("-")),
      negativeSuffix(String::fromUTF8("")),
      symbols(newSymbols->clone()) {
    applyPattern(pattern, false);
}

DecimalFormat::DecimalFormat(const DecimalFormat& other) = default;

DecimalFormat::~DecimalFormat() = default;

std::int32_t DecimalFormat::hashCode() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(NumberFormat::hashCode()) * 37u +
                                     static_cast<std::uint32_t>(positivePrefix->hashCode()));
}

bool DecimalFormat::equals(const ObjectPtr& other) {
    if (!NumberFormat::equals(other)) return false;
    auto& o = static_cast<DecimalFormat&>(*other);
    return positivePrefix->equals(o.positivePrefix) && positiveSuffix->equals(o.positiveSuffix) &&
           negativePrefix->equals(o.negativePrefix) && negativeSuffix->equals(o.negativeSuffix) &&
           multiplier == o.multiplier && groupingSize == o.groupingSize &&
           decimalSeparatorAlwaysShown == o.decimalSeparatorAlwaysShown && symbols->equals(o.symbols);
}

ObjectPtr DecimalFormat::clone() {
    try {
        const DecimalFormatPtr copy(NumberFormat::clone());
        copy->symbols = DecimalFormatSymbolsPtr(symbols->clone());
        return copy;
    } catch (const lang::ExceptionPtr&) {
        throw lang::InternalErrorPtr(new lang::InternalError());
    }
}

StringBufferPtr DecimalFormat::format(std::int64_t number, const StringBufferPtr& result,
                                      const FieldPositionPtr& fieldPosition) {
    fieldPosition->setBeginIndex(0);
    fieldPosition->setEndIndex(0);
    const bool isNegative = number < 0;
    // The smallest long keeps its sign.
    const std::int64_t magnitude = isNegative ? wrappedNegation(number) : number;
    std::int64_t product = 0;
    if (multiplier != 1 && multiplier != 0) {
        if (__builtin_mul_overflow(magnitude, static_cast<std::int64_t>(multiplier), &product)) {
            return format(static_cast<double>(number), result, fieldPosition);
        }
    } else {
        product = magnitude * multiplier;
    }
    MonitorGuard guard(digitList);
    digitList->set(product, 0);
    return subformat(result, fieldPosition, isNegative, true);
}

StringBufferPtr DecimalFormat::format(double number, const StringBufferPtr& result,
                                      const FieldPositionPtr& fieldPosition) {
    fieldPosition->setBeginIndex(0);
    fieldPosition->setEndIndex(0);
    const bool integerField = fieldPosition->getField() == INTEGER_FIELD;
    if (std::isnan(number)) {
        if (integerField) fieldPosition->setBeginIndex(result->length());
        result->append(symbols->getNaN());
        if (integerField) fieldPosition->setEndIndex(result->length());
        return result;
    }
    // Negative zero counts as non-negative.
    const bool isNegative = number < 0.0;
    if (isNegative) number = -number;
    if (multiplier != 1) number *= multiplier;
    if (std::isinf(number)) {
        result->append(isNegative ? negativePrefix : positivePrefix);
        if (integerField) fieldPosition->setBeginIndex(result->length());
        result->append(symbols->getInfinity());
        if (integerField) fieldPosition->setEndIndex(result->length());
        result->append(isNegative ? negativeSuffix : positiveSuffix);
        return result;
    }
    MonitorGuard guard(digitList);
    digitList->set(number, getMaximumFractionDigits(), true);
    return subformat(result, fieldPosition, isNegative, false);
}

StringBufferPtr DecimalFormat::subformat(const StringBufferPtr& result, const FieldPositionPtr& fieldPosition,
                                         bool isNegative, bool isInteger) {
    const char16_t zero = symbols->getZeroDigit();
    const char16_t grouping = symbols->getGroupingSeparator();
    const char16_t decimal = isCurrencyFormat ? symbols->getMonetaryDecimalSeparator() : symbols->getDecimalSeparator();
    DigitList& list = *digitList;
    auto digitChar = [&](std::int32_t i) {
        return static_cast<char16_t>(static_cast<char16_t>((*list.digits)[i]) + (zero - u'0'));
    };
    if (list.isZero()) {
        list.decimalAt = 0;
        isNegative = false;
    }
    // Built here and appended once; the field indexes count from the buffer's length.
    const std::int32_t base = result->length();
    std::u16string out(unitsOf(isNegative ? negativePrefix : positivePrefix));
    auto at = [&] { return base + static_cast<std::int32_t>(out.size()); };

    if (fieldPosition->getField() == INTEGER_FIELD) fieldPosition->setBeginIndex(at());
    std::int32_t count = getMinimumIntegerDigits();
    std::int32_t digitIndex = 0;
    if (list.decimalAt > 0 && count < list.decimalAt) count = list.decimalAt;
    if (count > getMaximumIntegerDigits()) {
        count = getMaximumIntegerDigits();
        digitIndex = list.decimalAt - count;
    }
    const std::size_t sizeBeforeIntegerPart = out.size();
    const bool grouped = isGroupingUsed() && groupingSize != 0;
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (i < list.decimalAt && digitIndex < list.count) {
            out += digitChar(digitIndex++);
        } else {
            out += zero;
        }
        if (grouped && i > 0 && i % groupingSize == 0) out += grouping;
    }
    if (fieldPosition->getField() == INTEGER_FIELD) fieldPosition->setEndIndex(at());

    const bool fractionPresent = getMinimumFractionDigits() > 0 || (!isInteger && digitIndex < list.count);
    if (!fractionPresent && out.size() == sizeBeforeIntegerPart) out += zero;
    if (decimalSeparatorAlwaysShown || fractionPresent) out += decimal;

    if (fieldPosition->getField() == FRACTION_FIELD) fieldPosition->setBeginIndex(at());
    const std::int32_t maxFraction = getMaximumFractionDigits();
    const std::int32_t minFraction = getMinimumFractionDigits();
    for (std::int32_t i = 0; i < maxFraction; ++i) {
        if (i >= minFraction && (isInteger || digitIndex >= list.count)) break;
        if (-1 - i > list.decimalAt - 1) {
            out += zero;
        } else if (!isInteger && digitIndex < list.count) {
            out += digitChar(digitIndex++);
        } else {
            out += zero;
        }
    }
    if (fieldPosition->getField() == FRACTION_FIELD) fieldPosition->setEndIndex(at());

    out += unitsOf(isNegative ? negativeSuffix : positiveSuffix);
    result->append(text(out));
    return result;
}

NumberPtr DecimalFormat::parse(const StringPtr& source, const ParsePositionPtr& parsePosition) {
    const std::int32_t start = parsePosition->getIndex();
    if (start < 0 || start > source->length()) return NumberPtr();
    // Copies share the list, so parsing serialises on it as formatting does.
    MonitorGuard guard(digitList);
    const StringPtr nan = symbols->getNaN();
    if (matchesAt(unitsOf(source), start, unitsOf(nan))) {
        parsePosition->setIndex(start + lengthOf(nan));
        return NumberPtr(new lang::Double(lang::Double::NaN));
    }
    bool status[2] = {false, false};
    if (!subparse(source, parsePosition, *digitList, false, status)) return NumberPtr();

    double doubleResult = 0.0;
    std::int64_t longResult = 0;
    bool gotDouble = true;
    if (status[kStatusInfinite]) {
        doubleResult = lang::Double::POSITIVE_INFINITY;
    } else if (digitList->fitsIntoLong(status[kStatusPositive])) {
        gotDouble = false;
        longResult = digitList->getLong();
    } else {
        doubleResult = digitList->getDouble();
    }
    if (multiplier != 1) {
        if (gotDouble) {
            doubleResult /= multiplier;
        } else {
            doubleResult = static_cast<double>(longResult) / multiplier;
            if (doubleResult < 0.0) doubleResult = -doubleResult;
        }
    }
    if (!status[kStatusPositive]) {
        doubleResult = -doubleResult;
        longResult = wrappedNegation(longResult);
    }
    if (multiplier != 1) {
        longResult = com::kest::base::saturatingCast<std::int64_t>(doubleResult);
        gotDouble = static_cast<double>(longResult) != doubleResult;
    }
    if (gotDouble) return NumberPtr(new lang::Double(doubleResult));
    return NumberPtr(new lang::Long(longResult));
}

bool DecimalFormat::subparse(const StringPtr& source, const ParsePositionPtr& parsePosition, DigitList& digits,
                             bool isExponent, bool status[2]) {
    const std::u16string_view textUnits = unitsOf(source);
    const auto length = static_cast<std::int32_t>(textUnits.size());
    const std::int32_t start = parsePosition->getIndex();
    if (start < 0 || start > length) return false;
    std::int32_t position = start;

    bool gotPositive = matchesAt(textUnits, position, unitsOf(positivePrefix));
    bool gotNegative = matchesAt(textUnits, position, unitsOf(negativePrefix));
    if (gotPositive && gotNegative) {
        if (lengthOf(positivePrefix) > lengthOf(negativePrefix)) {
            gotNegative = false;
        } else if (lengthOf(positivePrefix) < lengthOf(negativePrefix)) {
            gotPositive = false;
        }
    }
    if (gotPositive) {
        position += lengthOf(positivePrefix);
    } else if (gotNegative) {
        position += lengthOf(negativePrefix);
    } else {
        return false;
    }

    status[kStatusInfinite] = false;
    const StringPtr infinity = symbols->getInfinity();
    if (!isExponent && matchesAt(textUnits, position, unitsOf(infinity))) {
        position += lengthOf(infinity);
        status[kStatusInfinite] = true;
    } else {
        digits.decimalAt = 0;
        digits.count = 0;
        const char16_t zero = symbols->getZeroDigit();
        const char16_t decimal =
            isCurrencyFormat ? symbols->getMonetaryDecimalSeparator() : symbols->getDecimalSeparator();
        const char16_t grouping = symbols->getGroupingSeparator();
        const char16_t exponentChar = symbols->getExponentialSymbol();
        bool sawDecimal = false;
        bool sawDigit = false;
        std::int32_t digitCount = 0;
        std::int32_t backup = -1;
        std::int64_t exponent = 0;
        for (; position < length; ++position) {
            const char16_t ch = textUnits[static_cast<std::size_t>(position)];
            const int digit = static_cast<int>(ch) - static_cast<int>(zero);
            if (digit == 0) {
                sawDigit = true;
                backup = -1;
                if (digits.count == 0) {
                    if (sawDecimal) --digits.decimalAt;
                } else {
                    ++digitCount;
                    digits.append('0');
                }
            } else if (digit > 0 && digit <= 9) {
                sawDigit = true;
                ++digitCount;
                digits.append('0' + digit);
                backup = -1;
            } else if (isExponent) {
                break;
            } else if (ch == decimal) {
                if (isParseIntegerOnly() || sawDecimal) break;
                digits.decimalAt = digitCount;
                sawDecimal = true;
            } else if (ch == grouping && isGroupingUsed()) {
                if (sawDecimal) break;
                // A grouping separator counts only when a digit follows it.
                backup = position;
            } else if (ch == exponentChar) {
                const ParsePositionPtr exponentPosition(new ParsePosition(position + 1));
                bool exponentStatus[2] = {false, false};
                const DigitListPtr exponentDigits(new DigitList());
                if (subparse(source, exponentPosition, *exponentDigits, true, exponentStatus) &&
                    exponentDigits->fitsIntoLong(exponentStatus[kStatusPositive])) {
                    position = exponentPosition->getIndex();
                    exponent = exponentDigits->getLong();
                    if (!exponentStatus[kStatusPositive]) exponent = wrappedNegation(exponent);
                }
                break;
            } else {
                break;
            }
        }
        if (backup != -1) position = backup;
        if (!sawDecimal) digits.decimalAt = digitCount;
        // Far beyond any double's range either way: saturating keeps the sign of the sum.
        constexpr std::int64_t kExponentBound = std::int64_t{1} << 40;
        if (exponent > kExponentBound) exponent = kExponentBound;
        if (exponent < -kExponentBound) exponent = -kExponentBound;
        digits.decimalAt = saturatedInt(digits.decimalAt + exponent);
        if (!sawDigit) {
            parsePosition->setIndex(start);
            return false;
        }
    }

    if (gotPositive) gotPositive = matchesAt(textUnits, position, unitsOf(positiveSuffix));
    if (gotNegative) gotNegative = matchesAt(textUnits, position, unitsOf(negativeSuffix));
    if (gotPositive && gotNegative) {
        if (lengthOf(positiveSuffix) > lengthOf(negativeSuffix)) {
            gotNegative = false;
        } else if (lengthOf(positiveSuffix) < lengthOf(negativeSuffix)) {
            gotPositive = false;
        }
    }
    if (gotPositive == gotNegative) return false;
    const std::int32_t end = position + (gotPositive ? lengthOf(positiveSuffix) : lengthOf(negativeSuffix));
    if (end == start) return false;
    parsePosition->setIndex(end);
    status[kStatusPositive] = gotPositive;
    return true;
}

DecimalFormatSymbolsPtr DecimalFormat::getDecimalFormatSymbols() {
    try {
        return DecimalFormatSymbolsPtr(symbols->clone());
    } catch (const lang::ExceptionPtr&) {
        return DecimalFormatSymbolsPtr();
    }
}

void DecimalFormat::setDecimalFormatSymbols(const DecimalFormatSymbolsPtr& newSymbols) {
    try {
        symbols = DecimalFormatSymbolsPtr(newSymbols->clone());
    } catch (const lang::ExceptionPtr&) {
    }
}

StringPtr DecimalFormat::getPositivePrefix() { return positivePrefix; }
void DecimalFormat::setPositivePrefix(const StringPtr& newValue) { positivePrefix = newValue; }
StringPtr DecimalFormat::getNegativePrefix() { return negativePrefix; }
void DecimalFormat::setNegativePrefix(const StringPtr& newValue) { negativePrefix = newValue; }
StringPtr DecimalFormat::getPositiveSuffix() { return positiveSuffix; }
void DecimalFormat::setPositiveSuffix(const StringPtr& newValue) { positiveSuffix = newValue; }
StringPtr DecimalFormat::getNegativeSuffix() { return negativeSuffix; }
void DecimalFormat::setNegativeSuffix(const StringPtr& newValue) { negativeSuffix = newValue; }
std::int32_t DecimalFormat::getMultiplier() { return multiplier; }
void DecimalFormat::setMultiplier(std::int32_t newValue) { multiplier = newValue; }
std::int32_t DecimalFormat::getGroupingSize() { return groupingSize; }
void DecimalFormat::setGroupingSize(std::int32_t newValue) { groupingSize = static_cast<std::int8_t>(newValue & 0xFF); }
bool DecimalFormat::isDecimalSeparatorAlwaysShown() { return decimalSeparatorAlwaysShown; }
void DecimalFormat::setDecimalSeparatorAlwaysShown(bool newValue) { decimalSeparatorAlwaysShown = newValue; }

StringPtr DecimalFormat::toPattern(bool localized) {
    const char16_t zero = localized ? symbols->getZeroDigit() : kPatternZeroDigit;
    const char16_t digit = localized ? symbols->getDigit() : kPatternDigit;
    const char16_t grouping = localized ? symbols->getGroupingSeparator() : kPatternGroupingSeparator;
    const char16_t decimal = localized ? symbols->getDecimalSeparator() : kPatternDecimalSeparator;
    const char16_t separator = localized ? symbols->getPatternSeparator() : kPatternSeparator;
    const std::int32_t minInteger = getMinimumIntegerDigits();
    const std::int32_t maxFraction = getMaximumFractionDigits();
    const std::int32_t minFraction = getMinimumFractionDigits();
    std::u16string out;
    for (int part = 1; part >= 0; --part) {
        out += unitsOf(part == 1 ? positivePrefix : negativePrefix);
        const std::int32_t top = (groupingSize > minInteger ? groupingSize : minInteger) + 1;
        for (std::int32_t i = top; i > 0; --i) {
            if (i == groupingSize) out += grouping;
            out += i > minInteger ? digit : zero;
        }
        if (maxFraction > 0 || decimalSeparatorAlwaysShown) out += decimal;
        for (std::int32_t i = 0; i < maxFraction; ++i) out += i < minFraction ? zero : digit;
        if (part == 1) {
            out += unitsOf(positiveSuffix);
            const StringPtr derivedPrefix = StringPtr(new String(symbols->getMinusSign())) + positivePrefix;
            if (negativeSuffix->equals(positiveSuffix) && negativePrefix->equals(derivedPrefix)) break;
            out += separator;
        } else {
            out += unitsOf(negativeSuffix);
        }
    }
    return text(out);
}

StringPtr DecimalFormat::toPattern() { return toPattern(false); }
StringPtr DecimalFormat::toLocalizedPattern() { return toPattern(true); }

void DecimalFormat::applyPattern(const StringPtr& pattern, bool localized) {
    const char16_t zeroDigit = localized ? symbols->getZeroDigit() : kPatternZeroDigit;
    const char16_t digit = localized ? symbols->getDigit() : kPatternDigit;
    const char16_t groupingSeparator = localized ? symbols->getGroupingSeparator() : kPatternGroupingSeparator;
    const char16_t decimalSeparator = localized ? symbols->getDecimalSeparator() : kPatternDecimalSeparator;
    const char16_t percent = localized ? symbols->getPercent() : kPatternPercent;
    const char16_t perMill = localized ? symbols->getPerMill() : kPatternPerMill;
    const char16_t separator = localized ? symbols->getPatternSeparator() : kPatternSeparator;
    const std::u16string_view p = unitsOf(pattern);
    const auto length = static_cast<std::int32_t>(p.size());
    auto at = [&](std::int32_t i) { return p[static_cast<std::size_t>(i)]; };

    decimalSeparatorAlwaysShown = false;
    isCurrencyFormat = false;
    bool gotNegative = false;
    std::int32_t start = 0;
    std::int32_t phaseOneLength = 0;
    for (int pass = 1; pass <= 2 && start < length; ++pass) {
        std::u16string prefix;
        std::u16string suffix;
        std::u16string* affix = &prefix;
        bool inQuote = false;
        int phase = 0;
        std::int32_t decimalPos = -1;
        std::int32_t passMultiplier = 1;
        std::int32_t digitLeftCount = 0;
        std::int32_t zeroDigitCount = 0;
        std::int32_t digitRightCount = 0;
        std::int32_t groupingCount = -1;
        for (std::int32_t pos = start; pos < length; ++pos) {
            const char16_t ch = at(pos);
            if (phase == 1) {
                if (pass == 2) {
                    // As long as the positive number part, but never past the pattern's end; at
                    // least the character that entered it.
                    std::int32_t n = phaseOneLength < length - pos ? phaseOneLength : length - pos;
                    if (n < 1) n = 1;
                    pos += n - 1;
                    phase = 2;
                    affix = &suffix;
                    continue;
                }
                if (ch == digit) {
                    if (zeroDigitCount > 0) {
                        ++digitRightCount;
                    } else {
                        ++digitLeftCount;
                    }
                    if (groupingCount >= 0 && decimalPos < 0) ++groupingCount;
                } else if (ch == zeroDigit) {
                    if (digitRightCount > 0) throwPatternError("Unexpected '0' in pattern ", pattern);
                    ++zeroDigitCount;
                    if (groupingCount >= 0 && decimalPos < 0) ++groupingCount;
                } else if (ch == groupingSeparator) {
                    groupingCount = 0;
                } else if (ch == decimalSeparator) {
                    if (decimalPos >= 0) throwPatternError("Multiple decimal separators in pattern ", pattern);
                    decimalPos = digitLeftCount + zeroDigitCount + digitRightCount;
                } else {
                    phase = 2;
                    affix = &suffix;
                    --pos;
                    continue;
                }
                ++phaseOneLength;
                continue;
            }
            if (inQuote) {
                if (ch == kQuote) {
                    if (pos + 1 < length && at(pos + 1) == kQuote) {
                        ++pos;
                        *affix += kQuote;
                    } else {
                        inQuote = false;
                    }
                } else {
                    *affix += ch;
                }
                continue;
            }
            if (ch == digit || ch == zeroDigit || ch == groupingSeparator || ch == decimalSeparator) {
                if (phase == 2 && !suffix.empty()) throwUnquoted(ch, pattern);
                phase = 1;
                --pos;
            } else if (ch == kCurrencySign) {
                if (pos + 1 < length && at(pos + 1) == kCurrencySign) {
                    ++pos;
                    *affix += unitsOf(symbols->getInternationalCurrencySymbol());
                } else {
                    *affix += unitsOf(symbols->getCurrencySymbol());
                }
                isCurrencyFormat = true;
            } else if (ch == kQuote) {
                if (pos + 1 < length && at(pos + 1) == kQuote) {
                    ++pos;
                    *affix += kQuote;
                } else {
                    inQuote = true;
                }
            } else if (ch == separator) {
                if (phase == 0 || pass == 2) throwUnquoted(ch, pattern);
                start = pos + 1;
                pos = length;
            } else if (ch == percent) {
                if (passMultiplier != 1) throwPatternError("Too many percent/permille characters in pattern ", pattern);
                passMultiplier = 100;
                *affix += symbols->getPercent();
            } else if (ch == perMill) {
                if (passMultiplier != 1) throwPatternError("Too many percent/permille characters in pattern ", pattern);
                passMultiplier = 1000;
                *affix += symbols->getPerMill();
            } else {
                *affix += ch;
            }
        }

        if (zeroDigitCount == 0 && digitLeftCount > 0) {
            if (decimalPos >= 0) {
                const std::int32_t n = decimalPos == 0 ? 1 : decimalPos;
                digitRightCount = digitLeftCount - n;
                digitLeftCount = n;
            }
            --digitLeftCount;
            zeroDigitCount = 1;
        }
        if ((decimalPos < 0 && digitRightCount > 0) ||
            (decimalPos >= 0 && (decimalPos < digitLeftCount || decimalPos > digitLeftCount + zeroDigitCount)) ||
            groupingCount == 0 || inQuote) {
            throwPatternError("Malformed pattern ", pattern);
        }
        if (pass == 1) {
            positivePrefix = text(prefix);
            positiveSuffix = text(suffix);
            negativePrefix = positivePrefix;
            negativeSuffix = positiveSuffix;
            const std::int32_t total = digitLeftCount + zeroDigitCount + digitRightCount;
            const std::int32_t effectiveDecimalPos = decimalPos >= 0 ? decimalPos : total;
            setMinimumIntegerDigits(effectiveDecimalPos - digitLeftCount);
            setMaximumIntegerDigits(127);
            setMaximumFractionDigits(decimalPos >= 0 ? total - decimalPos : 0);
            setMinimumFractionDigits(decimalPos >= 0 ? digitLeftCount + zeroDigitCount - decimalPos : 0);
            setGroupingUsed(groupingCount > 0);
            multiplier = passMultiplier;
            groupingSize = static_cast<std::int8_t>(groupingCount > 0 ? groupingCount & 0xFF : 0);
            decimalSeparatorAlwaysShown = decimalPos == 0 || decimalPos == total;
        } else {
            negativePrefix = text(prefix);
            negativeSuffix = text(suffix);
            gotNegative = true;
        }
    }
    if (!gotNegative || (negativePrefix->equals(positivePrefix) && negativeSuffix->equals(positiveSuffix))) {
        negativeSuffix = positiveSuffix;
        negativePrefix = StringPtr(new String(symbols->getMinusSign())) + positivePrefix;
    }
}

void DecimalFormat::applyPattern(const StringPtr& pattern) { applyPattern(pattern, false); }
void DecimalFormat::applyLocalizedPattern(const StringPtr& pattern) { applyPattern(pattern, true); }

void DecimalFormat::readObject() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(DecimalFormat)

}  // namespace tolv::base::java::text
