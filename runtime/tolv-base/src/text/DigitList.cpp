#include "tolv/base/java/text/DigitList.h"

#include <charconv>
#include <cmath>
#include <string>

#include "../lang/NumberText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace tolv::base::java::text {

using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

DigitList::DigitList() : digits(new lang::ByteArray(MAX_COUNT)) {}

DigitList::DigitList(const DigitList& other)
    : Extends(other), decimalAt(other.decimalAt), count(other.count), digits(other.digits) {}

DigitList::~DigitList() = default;

std::int32_t DigitList::hashCode() {
    auto h = static_cast<std::uint32_t>(decimalAt);
    for (std::int32_t i = 0; i < count; ++i) h = h * 37u + static_cast<std::uint32_t>(static_cast<std::uint8_t>(digitAt(i)));
    return static_cast<std::int32_t>(h);
}

bool DigitList::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    auto* list = dynamic_cast<DigitList*>(other.get());
    if (list == nullptr || list->count != count || list->decimalAt != decimalAt) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (list->digitAt(i) != digitAt(i)) return false;
    }
    return true;
}

StringPtr DigitList::toString() {
    if (isZero()) return String::fromUTF8("0");
    std::string text = "0.";
    for (std::int32_t i = 0; i < count; ++i) text += digitAt(i);
    text += "x10^" + std::to_string(decimalAt);
    return StringPtr(new String(text));
}

bool DigitList::isZero() {
    for (std::int32_t i = 0; i < count; ++i) {
        if (digitAt(i) != '0') return false;
    }
    return true;
}

void DigitList::clear() {
    decimalAt = 0;
    count = 0;
}

void DigitList::append(std::int32_t digit) {
    if (count < MAX_COUNT) setDigit(count++, static_cast<char>(digit));
}

bool DigitList::fitsIntoLong(bool isPositive) {
    while (count > 0 && digitAt(count - 1) == '0') --count;
    if (count == 0) return true;
    if (decimalAt < count || decimalAt > MAX_COUNT) return false;
    if (decimalAt < MAX_COUNT) return true;
    for (std::int32_t i = 0; i < count; ++i) {
        if (digitAt(i) > LONG_MIN_REP[i]) return false;
        if (digitAt(i) < LONG_MIN_REP[i]) return true;
    }
    return count < MAX_COUNT || !isPositive;
}

bool DigitList::isLongMIN_VALUE() {
    if (decimalAt != MAX_COUNT || count != MAX_COUNT) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (digitAt(i) != LONG_MIN_REP[i]) return false;
    }
    return true;
}

void DigitList::set(double source, std::int32_t maximumDigits, bool fixedPoint) {
    // The fixed text never carries an exponent, nor a sign once the magnitude is taken.
    char rep[lang::detail::kFixedTextCapacity];
    const std::size_t n = lang::detail::fixedText(std::fabs(source), rep);
    count = 0;
    bool pointSeen = false;
    bool significant = false;
    std::int32_t before = 0;
    std::int32_t leadingZeros = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = rep[i];
        if (c == '.') {
            pointSeen = true;
            continue;
        }
        if (!significant && c == '0') {
            if (pointSeen) ++leadingZeros;
            continue;
        }
        significant = true;
        if (!pointSeen) ++before;
        if (count < MAX_COUNT) setDigit(count++, c);
    }
    decimalAt = before - leadingZeros;
    if (fixedPoint && -decimalAt >= maximumDigits) {
        count = 0;
        return;
    }
    dropTrailingZeros();
    round(fixedPoint ? maximumDigits + decimalAt : maximumDigits);
    dropTrailingZeros();
}

void DigitList::set(std::int64_t source, std::int32_t maximumDigits) {
    const std::uint64_t magnitude =
        source < 0 ? 0u - static_cast<std::uint64_t>(source) : static_cast<std::uint64_t>(source);
    char text[MAX_COUNT + 1];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, magnitude);
    const auto length = static_cast<std::int32_t>(r.ptr - text);
    decimalAt = length;
    count = length;
    for (std::int32_t i = 0; i < length; ++i) setDigit(i, text[i]);
    dropTrailingZeros();
    if (maximumDigits > 0) round(maximumDigits);
}

void DigitList::set(std::int64_t source) { set(source, 0); }

double DigitList::getDouble() {
    if (count == 0) return 0.0;
    std::string text = ".";
    for (std::int32_t i = 0; i < count; ++i) text += digitAt(i);
    text += "E" + std::to_string(decimalAt);
    return lang::Double::valueOf(StringPtr(new String(text)))->doubleValue();
}

std::int64_t DigitList::getLong() {
    if (count == 0) return 0;
    if (isLongMIN_VALUE()) return lang::Long::MIN_VALUE;
    // A text longer than a long's digits fails the same way as the whole one would.
    const std::int32_t length = decimalAt < MAX_COUNT + 1 ? decimalAt : MAX_COUNT + 1;
    std::string text;
    for (std::int32_t i = 0; i < length; ++i) text += i < count ? digitAt(i) : '0';
    return lang::Long::parseLong(StringPtr(new String(text)));
}

void DigitList::round(std::int32_t position) {
    if (position < 0 || position >= count) return;
    const char d = digitAt(position);
    // Before position 0 there is no digit: it counts as an even one.
    const char p = position > 0 ? digitAt(position - 1) : '0';
    const bool nothingAfter = position + 1 >= count || digitAt(position + 1) == '0';
    if (d == '5' && p != '9' && nothingAfter) {
        if (position > 0 && ((p - '0') & 1) != 0) setDigit(position - 1, static_cast<char>(p + 1));
        count = position;
        return;
    }
    if (d < '5') {
        count = position;
        return;
    }
    for (std::int32_t i = position - 1; i >= 0; --i) {
        const auto raised = static_cast<char>(digitAt(i) + 1);
        if (raised <= '9') {
            setDigit(i, raised);
            count = i + 1;
            return;
        }
    }
    setDigit(0, '1');
    ++decimalAt;
    count = 1;
}

void DigitList::dropTrailingZeros() {
    while (count > 1 && digitAt(count - 1) == '0') --count;
}

TOLV_REGISTER_CLASS_AT_LOAD(DigitList)

}  // namespace tolv::base::java::text
