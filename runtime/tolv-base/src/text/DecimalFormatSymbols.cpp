#include "tolv/base/java/text/DecimalFormatSymbols.h"

#include "LocaleElements.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/CloneNotSupportedException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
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

constexpr std::int32_t kNumberElements = 11;
constexpr std::int32_t kCurrencyElements = 3;

// Locale to {"NumberElements", "CurrencyElements"}.
const util::HashtablePtr& cachedLocaleData() {
    static const util::HashtablePtr table(new util::Hashtable(3));
    return table;
}

StringPtr oneZeroCharacter() { return StringPtr(new String(u'\0')); }

ObjectArrayPtr builtInElements() {
    const StringArrayPtr numbers(new StringArray(
        {String::fromUTF8(","), String::fromUTF8("."), String::fromUTF8(";"), String::fromUTF8("%"),
         String::fromUTF8("0"), String::fromUTF8("#"), String::fromUTF8("-"), String::fromUTF8("E"),
         String::fromUTF8("\u2030"), String::fromUTF8("\u221E"), String::fromUTF8("\uFFFD")}));
    const StringArrayPtr currency(
        new StringArray({String::fromUTF8("EURO"), String::fromUTF8("EURO"), String::fromUTF8(",")}));
    return ObjectArrayPtr(new ObjectArray({numbers, currency}));
}

ObjectArrayPtr localeElements(const util::LocalePtr& locale) {
    ObjectArrayPtr elements(cachedLocaleData()->get(locale));
    if (!elements.isNull()) return elements;
    try {
        const util::ResourceBundlePtr bundle = detail::localeElements(locale);
        // Entries 0 to 8 give their first character, as does the monetary separator.
        const StringArrayPtr numbers = detail::checkedArray(bundle, "NumberElements", kNumberElements, 0x1FFu);
        const StringArrayPtr currency = detail::checkedArray(bundle, "CurrencyElements", kCurrencyElements, 0x4u);
        elements = ObjectArrayPtr(new ObjectArray({numbers, currency}));
        cachedLocaleData()->put(locale, elements);
        return elements;
    } catch (const lang::ExceptionPtr&) {
        return builtInElements();
    }
}

}  // namespace

DecimalFormatSymbols::DecimalFormatSymbols() : DecimalFormatSymbols(util::Locale::getDefault()) {}

DecimalFormatSymbols::DecimalFormatSymbols(const util::LocalePtr& locale)
    : infinity(oneZeroCharacter()),
      NaN(oneZeroCharacter()),
      currencySymbol(oneZeroCharacter()),
      intlCurrencySymbol(oneZeroCharacter()) {
    initialize(locale);
}

DecimalFormatSymbols::DecimalFormatSymbols(const DecimalFormatSymbols& other) = default;

DecimalFormatSymbols::~DecimalFormatSymbols() = default;

bool DecimalFormatSymbols::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (other.isNull() || other->getClassObject() != getClassObject()) return false;
    const auto& o = static_cast<const DecimalFormatSymbols&>(*other);
    return zeroDigit == o.zeroDigit && groupingSeparator == o.groupingSeparator &&
           decimalSeparator == o.decimalSeparator && percent == o.percent && perMill == o.perMill &&
           digit == o.digit && minusSign == o.minusSign && patternSeparator == o.patternSeparator &&
           infinity->equals(o.infinity) && NaN->equals(o.NaN) && currencySymbol->equals(o.currencySymbol) &&
           intlCurrencySymbol->equals(o.intlCurrencySymbol) && monetarySeparator == o.monetarySeparator;
}

std::int32_t DecimalFormatSymbols::hashCode() {
    const std::uint32_t h = (std::uint32_t{zeroDigit} * 37u + groupingSeparator) * 37u + decimalSeparator;
    return static_cast<std::int32_t>(h);
}

ObjectPtr DecimalFormatSymbols::clone() {
    try {
        return Object::clone();
    } catch (const lang::CloneNotSupportedExceptionPtr&) {
        throw lang::InternalErrorPtr(new lang::InternalError());
    }
}

char16_t DecimalFormatSymbols::getZeroDigit() { return zeroDigit; }
void DecimalFormatSymbols::setZeroDigit(char16_t c) { zeroDigit = c; }
char16_t DecimalFormatSymbols::getGroupingSeparator() { return groupingSeparator; }
void DecimalFormatSymbols::setGroupingSeparator(char16_t c) { groupingSeparator = c; }
char16_t DecimalFormatSymbols::getDecimalSeparator() { return decimalSeparator; }
void DecimalFormatSymbols::setDecimalSeparator(char16_t c) { decimalSeparator = c; }
char16_t DecimalFormatSymbols::getPerMill() { return perMill; }
void DecimalFormatSymbols::setPerMill(char16_t c) { perMill = c; }
char16_t DecimalFormatSymbols::getPercent() { return percent; }
void DecimalFormatSymbols::setPercent(char16_t c) { percent = c; }
char16_t DecimalFormatSymbols::getDigit() { return digit; }
void DecimalFormatSymbols::setDigit(char16_t c) { digit = c; }
char16_t DecimalFormatSymbols::getPatternSeparator() { return patternSeparator; }
void DecimalFormatSymbols::setPatternSeparator(char16_t c) { patternSeparator = c; }
StringPtr DecimalFormatSymbols::getInfinity() { return infinity; }
void DecimalFormatSymbols::setInfinity(const StringPtr& s) { infinity = s; }
StringPtr DecimalFormatSymbols::getNaN() { return NaN; }
void DecimalFormatSymbols::setNaN(const StringPtr& s) { NaN = s; }
char16_t DecimalFormatSymbols::getMinusSign() { return minusSign; }
void DecimalFormatSymbols::setMinusSign(char16_t c) { minusSign = c; }
char16_t DecimalFormatSymbols::getExponentialSymbol() { return exponential; }
void DecimalFormatSymbols::setExponentialSymbol(char16_t c) { exponential = c; }
StringPtr DecimalFormatSymbols::getCurrencySymbol() { return currencySymbol; }
void DecimalFormatSymbols::setCurrencySymbol(const StringPtr& s) { currencySymbol = s; }
StringPtr DecimalFormatSymbols::getInternationalCurrencySymbol() { return intlCurrencySymbol; }
void DecimalFormatSymbols::setInternationalCurrencySymbol(const StringPtr& s) { intlCurrencySymbol = s; }
char16_t DecimalFormatSymbols::getMonetaryDecimalSeparator() { return monetarySeparator; }
void DecimalFormatSymbols::setMonetaryDecimalSeparator(char16_t c) { monetarySeparator = c; }

void DecimalFormatSymbols::initialize(const util::LocalePtr& locale) {
    const ObjectArrayPtr elements = localeElements(locale);
    const StringArrayPtr numbers((*elements)[0]);
    const StringArrayPtr currency((*elements)[1]);
    auto first = [](const StringArrayPtr& array, std::int32_t i) { return (*array)[i]->charAt(0); };
    decimalSeparator = first(numbers, 0);
    groupingSeparator = first(numbers, 1);
    patternSeparator = first(numbers, 2);
    percent = first(numbers, 3);
    zeroDigit = first(numbers, 4);
    digit = first(numbers, 5);
    minusSign = first(numbers, 6);
    exponential = first(numbers, 7);
    perMill = first(numbers, 8);
    infinity = (*numbers)[9];
    NaN = (*numbers)[10];
    currencySymbol = (*currency)[0];
    intlCurrencySymbol = (*currency)[1];
    monetarySeparator = first(currency, 2);
}

void DecimalFormatSymbols::readObject() {}

TOLV_REGISTER_CLASS_AT_LOAD(DecimalFormatSymbols)

}  // namespace tolv::base::java::text
