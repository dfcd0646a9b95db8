#include "tolv/base/java/lang/Double.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <string>

#include "NumberText.h"
#include "base/Saturate.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

using com::kest::base::saturatingCast;

namespace {

// Blanks as the "C" locale's isspace has them.
bool isCBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

Double::Double(const StringPtr& s) : value_(parseDouble(s)) {}

Double::~Double() = default;

std::int32_t Double::hashCode() {
    const auto bits = static_cast<std::uint64_t>(doubleToLongBits(value_));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

bool Double::equals(const ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) &&
           doubleToLongBits(static_cast<Double*>(other.get())->doubleValue()) == doubleToLongBits(value_);
}

StringPtr Double::toString() { return String::valueOf(value_); }

std::int32_t Double::intValue() { return saturatingCast<std::int32_t>(value_); }
std::int64_t Double::longValue() { return saturatingCast<std::int64_t>(value_); }
float Double::floatValue() { return static_cast<float>(value_); }
double Double::doubleValue() { return value_; }
std::int8_t Double::byteValue() { return static_cast<std::int8_t>(intValue()); }
std::int16_t Double::shortValue() { return static_cast<std::int16_t>(intValue()); }
bool Double::isNaN() { return isNaN(value_); }
bool Double::isInfinite() { return isInfinite(value_); }

StringPtr Double::toString(double d) {
    if (d != d) return String::fromUTF8("nan");
    // Not the largest double: values just below it print as infinities too.
    if (d > 1.7976e308) return String::fromUTF8("+inf");
    if (d < -1.7976e308) return String::fromUTF8("-inf");
    char buffer[detail::kFixedTextCapacity];
    const std::size_t n = detail::fixedText(d, buffer);
    return StringPtr(new String(buffer, static_cast<std::int32_t>(n)));
}

double Double::parseDouble(const StringPtr& s) { return s.isNull() ? 0.0 : parseDouble(s->units()); }

double Double::parseDouble(std::u16string_view u) {
    // Only the decimal prefix is converted: hexadecimal, "inf" and "nan" stay out.
    std::size_t i = 0;
    while (i < u.size() && isCBlank(u[i])) ++i;
    const std::size_t start = i;
    if (i < u.size() && (u[i] == u'+' || u[i] == u'-')) ++i;
    bool point = false;
    bool digits = false;
    while (i < u.size() && (isDigit(u[i]) || (u[i] == u'.' && !point))) {
        if (u[i] == u'.') point = true; else digits = true;
        ++i;
    }
    if (!digits) return 0.0;
    if (i < u.size() && (u[i] == u'e' || u[i] == u'E')) {
        std::size_t j = i + 1;
        if (j < u.size() && (u[j] == u'+' || u[j] == u'-')) ++j;
        if (j < u.size() && isDigit(u[j])) {
            i = j;
            while (i < u.size() && isDigit(u[i])) ++i;
        }
    }
    // The prefix is ASCII; short ones, the usual case, are narrowed on the stack.
    const std::size_t n = i - start;
    char small[64];
    std::string large;
    char* text = small;
    if (n >= sizeof small) {
        large.resize(n);
        text = large.data();
    }
    for (std::size_t k = 0; k < n; ++k) text[k] = static_cast<char>(u[start + k]);
    text[n] = '\0';
    // from_chars takes no leading plus, and out of range it leaves the value unset: the C
    // conversion then gives the infinity or the zero.
    const char* first = text[0] == '+' ? text + 1 : text;
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(first, text + n, value, std::chars_format::general);
    if (r.ec == std::errc() && r.ptr == text + n) return value;
    return strtod_l(text, nullptr, cLocale());
}

DoublePtr Double::valueOf(const StringPtr& s) { return DoublePtr(new Double(parseDouble(s))); }

std::int64_t Double::doubleToLongBits(double d) noexcept { return std::bit_cast<std::int64_t>(d); }

double Double::longBitsToDouble(const std::int64_t& bits) noexcept { return std::bit_cast<double>(bits); }

TOLV_REGISTER_CLASS_AT_LOAD(Double)

}  // namespace tolv::base::java::lang
