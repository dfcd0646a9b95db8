// The number parsers that read texts from outside: the runtime's Integer, Long, Short, Double and
// Float parsers, and the engine's C-notation integers and decimal doubles. The first byte picks
// the parser, the second the radix or base, the rest is the text. Each result is checked against
// an independent reading: an ASCII digit reader for the Java-style parsers, the C library's
// strtoll/strtoull for the C-notation integers, and the decimal grammar for the engine's doubles.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/CIntegerText.h"
#include "engine/base/StringToDouble.h"
#include "fuzz/FuzzTarget.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/Short.h"
#include "tolv/base/java/lang/String.h"

namespace {

using namespace tolv::base::java::lang;

enum Parser : std::uint8_t { parseInt, parseLong, parseShort, parseDouble, cInteger, engineDouble, parserCount };

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "number parser check failed: %s\n", what);
        std::abort();
    }
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

int asciiDigit(char c, int radix) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
    return d < radix ? d : -1;
}

// The Java reading of an ASCII text: an optional '-', then at least one digit of the radix; the
// value when it fits between min and max.
std::optional<std::int64_t> javaValue(std::string_view text, int radix, std::int64_t min, std::int64_t max) {
    if (radix < 2 || radix > 36) return std::nullopt;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    unsigned __int128 magnitude = 0;
    const unsigned __int128 cap = static_cast<unsigned __int128>(1) << 64;
    for (char c : text) {
        const int d = asciiDigit(c, radix);
        if (d < 0) return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        if (magnitude > cap) magnitude = cap;
    }
    if (negative) {
        if (magnitude > static_cast<unsigned __int128>(-(min + 1)) + 1) return std::nullopt;
        return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    }
    if (magnitude > static_cast<unsigned __int128>(max)) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

template <typename Parse>
std::optional<std::int64_t> parsed(Parse parse) {
    try {
        return parse();
    } catch (const NumberFormatExceptionPtr&) {
        return std::nullopt;
    }
}

void checkJava(Parser parser, std::string_view bytes, int radix, bool unitsInput) {
    StringPtr text;
    if (unitsInput) {
        std::u16string units(bytes.size() / 2, u'\0');
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
        text = StringPtr(new String(units));
    } else {
        text = StringPtr(new String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
    }
    std::int64_t min = Integer::MIN_VALUE;
    std::int64_t max = Integer::MAX_VALUE;
    std::optional<std::int64_t> got;
    if (parser == parseInt) {
        got = parsed([&] { return std::int64_t{Integer::parseInt(text, radix)}; });
    } else if (parser == parseLong) {
        min = Long::MIN_VALUE;
        max = Long::MAX_VALUE;
        got = parsed([&] { return Long::parseLong(text, radix); });
    } else {
        min = -32768;
        max = 32767;
        got = parsed([&] { return std::int64_t{Short::parseShort(text, radix)}; });
    }
    if (!unitsInput && isAscii(bytes)) {
        check(got == javaValue(bytes, radix, min, max), "Java-style integer differs from the ASCII reading");
    }
    // Whatever text gave a value, the value's own text gives it back.
    if (got && parser != parseShort) {
        const std::int64_t again =
            parser == parseInt ? Integer::parseInt(Integer::toString(static_cast<std::int32_t>(*got), radix), radix)
                               : Long::parseLong(Long::toString(*got, radix), radix);
        check(again == *got, "integer text does not read back");
    }
}

void checkDoubles(std::string_view bytes) {
    const StringPtr text(new String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
    const double d = Double::parseDouble(text);
    const float f = Float::parseFloat(text);
    const float narrowed = static_cast<float>(d);
    check((std::isnan(f) && std::isnan(narrowed)) || std::memcmp(&f, &narrowed, sizeof f) == 0,
          "parseFloat is not parseDouble narrowed");
    Double::toString(d);
}

// White space of the C locale.
bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// C strtol/strtoul where long has 32 bits, from the 64-bit ones.
void checkCInteger(const std::string& text, int base) {
    const char* end = nullptr;
    const std::int32_t value = com::kest::base::strtol32(text.c_str(), &end, base);
    char* refEnd = nullptr;
    const long long wide = std::strtoll(text.c_str(), &refEnd, base);
    const auto expected = static_cast<std::int32_t>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
    check(value == expected && end == refEnd, "strtol32 differs from strtoll saturated to 32 bits");

    const std::uint32_t unsignedValue = com::kest::base::strtoul32(text.c_str(), &end, base);
    // strtoul reads the magnitude, fails above ULONG_MAX and negates a value after '-'.
    const char* p = text.c_str();
    while (isCSpace(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::uint32_t unsignedExpected = 0;
    const char* unsignedEnd = text.c_str();
    // No blanks and no second sign between the sign and the digits.
    const bool digitsFollow = *p != '\0' && *p != '-' && *p != '+' && !isCSpace(*p);
    if (digitsFollow) {
        errno = 0;
        const unsigned long long magnitude = std::strtoull(p, &refEnd, base);
        if (refEnd != p) {
            unsignedEnd = refEnd;
            if (errno == ERANGE || magnitude > UINT32_MAX) {
                unsignedExpected = UINT32_MAX;
            } else {
                const auto low = static_cast<std::uint32_t>(magnitude);
                unsignedExpected = negative ? 0u - low : low;
            }
        }
    }
    check(unsignedValue == unsignedExpected && end == unsignedEnd, "strtoul32 differs from strtoull read as 32 bits");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the decimal number at the start of text: blanks, sign, digits with one '.', and an
// 'E' or 'e' with its sign, which are consumed even without digits.
const char* decimalEnd(const char* text) {
    const char* p = text;
    while (isCSpace(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    std::size_t digits = 0;
    for (; isDigit(*p); ++p) ++digits;
    if (*p == '.') ++p;
    for (; isDigit(*p); ++p) ++digits;
    if (digits == 0) return text;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        while (isDigit(*p)) ++p;
    }
    return p;
}

void checkEngineDouble(const std::string& text) {
    const char* end = nullptr;
    const double value = com::kest::quor::base::stringToDouble(text.c_str(), &end);
    check(end == decimalEnd(text.c_str()), "stringToDouble ends elsewhere than the decimal grammar");
    if (end == text.c_str()) check(value == 0.0, "a text without digits must give 0");
    double whole = 0.0;
    const bool usedUp = com::kest::quor::base::toDouble(text.c_str(), whole);
    check(usedUp == (*end == '\0'), "toDouble disagrees with the end of stringToDouble");
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 2) return 0;
    const auto parser = static_cast<Parser>((data[0] & 0x7F) % parserCount);
    const bool unitsInput = (data[0] & 0x80) != 0;
    const int radix = static_cast<std::int8_t>(data[1]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    // The C readers take C texts: they end at the first zero byte.
    const std::string cText(bytes.substr(0, bytes.find('\0')));
    switch (parser) {
        case parseInt:
        case parseLong:
        case parseShort:
            checkJava(parser, bytes, radix, unitsInput);
            break;
        case parseDouble:
            checkDoubles(bytes);
            break;
        case cInteger:
            // Base 0 or 2 to 36, as the C library defines them.
            checkCInteger(cText, radix == 0 || (radix >= 2 && radix <= 36) ? radix : 0);
            break;
        case engineDouble:
            checkEngineDouble(cText);
            break;
        default:
            break;
    }
    return 0;
}

namespace {

std::string seed(Parser parser, int radix, std::string_view text, bool units = false) {
    std::string s;
    s += static_cast<char>(parser | (units ? 0x80 : 0));
    s += static_cast<char>(static_cast<std::int8_t>(radix));
    s.append(text);
    return s;
}

}  // namespace

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"0", "-", "", "2147483647", "2147483648", "-2147483648", "+5", "7fffffff", "-80000000",
                          "9223372036854775807", "-9223372036854775808", "9223372036854775808", "40000", "-32768"}) {
        seeds.add(seed(parseInt, 10, t));
        seeds.add(seed(parseLong, 16, t));
        seeds.add(seed(parseShort, 10, t));
    }
    seeds.add(seed(parseInt, 1, "5"));
    seeds.add(seed(parseInt, 37, "5"));
    seeds.add(seed(parseInt, 36, "1y2p0ij32e8e7"));
    seeds.add(seed(parseLong, 36, "-1y2p0ij32e8e8"));
    // U+0660 and U+0661, Arabic-Indic digits, as UTF-16LE units.
    seeds.add(seed(parseInt, 10, std::string_view("\x60\x06\x61\x06", 4), true));
    for (const char* t : {" 12.5xyz", "abc", "1e308", "1e309", "-0", "nan", "inf", "0x1p3", "4.9e-324"}) {
        seeds.add(seed(parseDouble, 0, t));
    }
    for (const char* t : {" -0x7fffffff", "0777", "0x", "-1", "4294967296", "-4294967296", "99999999999", "  +12abc",
                          "0X1F", "z"}) {
        seeds.add(seed(cInteger, 0, t));
        seeds.add(seed(cInteger, 36, t));
    }
    for (const char* t : {"1.5", "  -12.25e-3x", "1e", "1e+", ".5", ".", "-.e1", "123456789012345678901234", "1e512",
                          "1e-600", "0.000000000000000000001"}) {
        seeds.add(seed(engineDouble, 0, t));
    }
}
