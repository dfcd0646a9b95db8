#include "NumberText.h"

#include <charconv>

#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang::detail {

const char16_t kDigits[36] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'a', u'b',
                              u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n',
                              u'o', u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z'};

StringPtr integerText(std::int64_t value, std::int32_t radix) {
    if (radix < Character::MIN_RADIX || radix > Character::MAX_RADIX) radix = 10;
    // Works on the non-positive value, so the minimum needs no special case.
    char16_t buffer[65];
    std::int32_t pos = 65;
    const bool negative = value < 0;
    std::int64_t v = negative ? value : -value;
    while (v <= -radix) {
        buffer[--pos] = kDigits[-(v % radix)];
        v /= radix;
    }
    buffer[--pos] = kDigits[-v];
    if (negative) buffer[--pos] = u'-';
    return StringPtr(new String(buffer + pos, 65 - pos));
}

namespace {
[[noreturn]] void throwFormat(const StringPtr& message) {
    throw NumberFormatExceptionPtr(new NumberFormatException(message));
}
}  // namespace

std::int64_t parseInteger(const StringPtr& s, std::int32_t radix, std::int64_t minimum, std::int64_t maximum) {
    if (s.isNull()) throwFormat(String::fromUTF8("null"));
    if (radix < Character::MIN_RADIX) throwFormat("radix " + String::valueOf(radix) + " less than Character.MIN_RADIX");
    if (radix > Character::MAX_RADIX) {
        throwFormat("radix " + String::valueOf(radix) + " greater than Character.MAX_RADIX");
    }
    const std::u16string_view units = s->units();
    const std::size_t n = units.size();
    if (n == 0) throwFormat(s);
    bool negative = false;
    std::size_t i = 0;
    std::int64_t limit = -maximum;
    if (units[0] == u'-') {
        negative = true;
        limit = minimum;
        i = 1;
    }
    const std::int64_t multmin = limit / radix;
    std::int64_t result = 0;
    if (i < n) {
        const std::int32_t digit = Character::digit(units[i++], radix);
        if (digit < 0) throwFormat(s);
        result = -digit;
    }
    while (i < n) {
        const std::int32_t digit = Character::digit(units[i++], radix);
        if (digit < 0 || result < multmin) throwFormat(s);
        result *= radix;
        if (result < limit + digit) throwFormat(s);
        result -= digit;
    }
    if (negative) {
        if (n == 1) throwFormat(s);
        return result;
    }
    return -result;
}

std::size_t fixedText(double value, char* buffer) {
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + kFixedTextCapacity, value, std::chars_format::fixed, 6);
    std::size_t n = static_cast<std::size_t>(r.ptr - buffer);
    while (n > 1 && buffer[n - 1] == '0') --n;
    if (n > 1 && buffer[n - 1] == '.') --n;
    return n;
}

}  // namespace tolv::base::java::lang::detail
