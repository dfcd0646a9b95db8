#include "tolv/base/java/text/NumberFormat.h"

#include "LocaleElements.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/math/BigInteger.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/DecimalFormatSymbols.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::text {

using lang::NumberPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

std::int32_t clamp(std::int32_t value, std::int32_t maximum) {
    return value < 0 ? 0 : value > maximum ? maximum : value;
}

// Locale to its "NumberPatterns".
const util::HashtablePtr& cachedLocaleData() {
    static const util::HashtablePtr table(new util::Hashtable(3));
    return table;
}

StringArrayPtr builtInPatterns() {
    return StringArrayPtr(new StringArray({String::fromUTF8("#,##0.###;-#,##0.###"),
                                           String::fromUTF8("#,##0.00 \u20AC;-#,##0.00 \u20AC"),
                                           String::fromUTF8("#,##0%")}));
}

StringArrayPtr numberPatterns(const util::LocalePtr& locale) {
    StringArrayPtr patterns(cachedLocaleData()->get(locale));
    if (!patterns.isNull()) return patterns;
    try {
        patterns = detail::checkedArray(detail::localeElements(locale), "NumberPatterns", 3, 0);
        cachedLocaleData()->put(locale, patterns);
        return patterns;
    } catch (const lang::ExceptionPtr&) {
        return builtInPatterns();
    }
}

}  // namespace

NumberFormat::NumberFormat() = default;

NumberFormat::NumberFormat(const NumberFormat& other) = default;

NumberFormat::~NumberFormat() = default;

std::int32_t NumberFormat::hashCode() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(maxIntegerDigits) * 37u +
                                     static_cast<std::uint32_t>(maxFractionDigits));
}

bool NumberFormat::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (other.isNull() || other->getClassObject() != getClassObject()) return false;
    const auto& o = static_cast<const NumberFormat&>(*other);
    return groupingUsed == o.groupingUsed && maxIntegerDigits == o.maxIntegerDigits &&
           minIntegerDigits == o.minIntegerDigits && maxFractionDigits == o.maxFractionDigits &&
           minFractionDigits == o.minFractionDigits && parseIntegerOnly == o.parseIntegerOnly;
}

ObjectPtr NumberFormat::clone() { return Format::clone(); }

StringBufferPtr NumberFormat::format(const ObjectPtr& obj, const StringBufferPtr& toAppendTo,
                                     const FieldPositionPtr& pos) {
    if (lang::Object::instanceOf(obj, lang::Long::classInfo().get())) {
        return format(static_cast<lang::Number&>(*obj).longValue(), toAppendTo, pos);
    }
    if (lang::Object::instanceOf(obj, math::BigInteger::classInfo().get())) {
        auto& big = static_cast<math::BigInteger&>(*obj);
        if (big.bitLength() < 64) return format(big.longValue(), toAppendTo, pos);
    }
    if (lang::Object::instanceOf(obj, lang::Number::classInfo().get())) {
        return format(static_cast<lang::Number&>(*obj).doubleValue(), toAppendTo, pos);
    }
    throw lang::IllegalArgumentExceptionPtr(
        new lang::IllegalArgumentException(String::fromUTF8("Cannot format given Object as a Number")));
}

ObjectPtr NumberFormat::parseObject(const StringPtr& source, const ParsePositionPtr& status) {
    return parse(source, status);
}

StringBufferPtr NumberFormat::format(std::int64_t, const StringBufferPtr&, const FieldPositionPtr&) {
    lang::throwNotImplemented();
}

StringBufferPtr NumberFormat::format(double, const StringBufferPtr&, const FieldPositionPtr&) {
    lang::throwNotImplemented();
}

NumberPtr NumberFormat::parse(const StringPtr& text) {
    const ParsePositionPtr position(new ParsePosition(0));
    NumberPtr result = parse(text, position);
    if (position->getIndex() == 0) {
        throw ParseExceptionPtr(new ParseException("Unparseable number: \"" + text + String::fromUTF8("\""), 0));
    }
    return result;
}

NumberPtr NumberFormat::parse(const StringPtr&, const ParsePositionPtr&) { lang::throwNotImplemented(); }

bool NumberFormat::isParseIntegerOnly() { return parseIntegerOnly; }
void NumberFormat::setParseIntegerOnly(bool value) { parseIntegerOnly = value; }
bool NumberFormat::isGroupingUsed() { return groupingUsed; }
void NumberFormat::setGroupingUsed(bool newValue) { groupingUsed = newValue; }
std::int32_t NumberFormat::getMaximumIntegerDigits() { return maxIntegerDigits; }
std::int32_t NumberFormat::getMinimumIntegerDigits() { return minIntegerDigits; }
std::int32_t NumberFormat::getMaximumFractionDigits() { return maxFractionDigits; }
std::int32_t NumberFormat::getMinimumFractionDigits() { return minFractionDigits; }

void NumberFormat::setMaximumIntegerDigits(std::int32_t newValue) {
    maxIntegerDigits = clamp(newValue, 308);
    if (minIntegerDigits > maxIntegerDigits) minIntegerDigits = maxIntegerDigits;
}

void NumberFormat::setMinimumIntegerDigits(std::int32_t newValue) {
    minIntegerDigits = clamp(newValue, 127);
    if (maxIntegerDigits < minIntegerDigits) maxIntegerDigits = minIntegerDigits;
}

void NumberFormat::setMaximumFractionDigits(std::int32_t newValue) {
    maxFractionDigits = clamp(newValue, 340);
    if (minFractionDigits > maxFractionDigits) minFractionDigits = maxFractionDigits;
}

void NumberFormat::setMinimumFractionDigits(std::int32_t newValue) {
    minFractionDigits = clamp(newValue, 127);
    if (maxFractionDigits < minFractionDigits) maxFractionDigits = minFractionDigits;
}

StringPtr NumberFormat::format(std::int64_t number) {
    const StringBufferPtr buffer(new StringBuffer());
    return format(number, buffer, FieldPositionPtr(new FieldPosition(0)))->toString();
}

NumberFormatPtr NumberFormat::getInstance(const util::LocalePtr& locale) { return getInstance(locale, 0); }
NumberFormatPtr NumberFormat::getNumberInstance(const util::LocalePtr& locale) { return getInstance(locale, 0); }
NumberFormatPtr NumberFormat::getCurrencyInstance(const util::LocalePtr& locale) { return getInstance(locale, 1); }
NumberFormatPtr NumberFormat::getPercentInstance(const util::LocalePtr& locale) { return getInstance(locale, 2); }

NumberFormatPtr NumberFormat::getInstance(const util::LocalePtr& locale, std::int32_t style) {
    const StringArrayPtr patterns = numberPatterns(locale);
    return NumberFormatPtr(
        new DecimalFormat((*patterns)[style], DecimalFormatSymbolsPtr(new DecimalFormatSymbols(locale))));
}

TOLV_REGISTER_CLASS_AT_LOAD(NumberFormat)

}  // namespace tolv::base::java::text
