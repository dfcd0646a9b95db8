#include "engine/base/StringToDouble.h"

#include <cerrno>
#include <cstdint>

namespace com::kest::quor::base {

namespace {

constexpr int kMaxExponent = 511;
constexpr int kMaxDigits = 18;
constexpr double kPowersOf10[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes an optional sign; true for '-'.
bool takeSign(const char*& p) {
    if (*p != '-' && *p != '+') return false;
    return *p++ == '-';
}

}  // namespace

double stringToDouble(const char* text, const char** end) {
    const char* p = text;
    while (isSpace(*p)) ++p;
    const bool negative = takeSign(p);

    // The mantissa: digits with at most one '.'. Zeros before the first other digit carry no
    // value and do not count towards the digit cap.
    const char* mantissa = p;
    std::int64_t digits = 0;
    std::int64_t leadingZeros = 0;
    std::int64_t pointAt = -1;
    for (;; ++p) {
        if (isDigit(*p)) {
            if (*p == '0' && leadingZeros == digits) ++leadingZeros;
            ++digits;
        } else if (*p == '.' && pointAt < 0) {
            pointAt = digits;
        } else {
            break;
        }
    }
    if (digits == 0) {
        if (end != nullptr) *end = text;
        return 0.0;
    }
    if (pointAt < 0) pointAt = digits;
    const std::int64_t significant = digits - leadingZeros;
    const std::int64_t used = significant > kMaxDigits ? kMaxDigits : significant;
    std::int64_t exponent = pointAt - leadingZeros - used;

    // The used digits as two integers: those beyond the last nine, and the last nine.
    const char* q = mantissa;
    auto nextDigit = [&q]() {
        if (*q == '.') ++q;
        return static_cast<std::int32_t>(*q++ - '0');
    };
    for (std::int64_t i = 0; i < leadingZeros; ++i) nextDigit();
    std::int32_t high = 0;
    std::int32_t low = 0;
    std::int64_t left = used;
    for (; left > 9; --left) high = 10 * high + nextDigit();
    for (; left > 0; --left) low = 10 * low + nextDigit();
    double fraction = 1.0e9 * high + low;

    if (*p == 'E' || *p == 'e') {
        ++p;
        const bool exponentNegative = takeSign(p);
        // Capped far beyond the clamp so that endless digit runs cannot overflow.
        std::int64_t value = 0;
        for (; isDigit(*p); ++p) {
            if (value < 1000000000) value = value * 10 + (*p - '0');
        }
        exponent += exponentNegative ? -value : value;
    }

    bool exponentNegative = exponent < 0;
    if (exponentNegative) exponent = -exponent;
    if (exponent > kMaxExponent) {
        exponent = kMaxExponent;
        errno = ERANGE;
    }
    double scale = 1.0;
    for (const double* d = kPowersOf10; exponent != 0; exponent >>= 1, ++d) {
        if (exponent & 1) scale *= *d;
    }
    // Zero times an overflowing power would be NaN; zero it stays.
    if (fraction != 0.0) fraction = exponentNegative ? fraction / scale : fraction * scale;

    if (end != nullptr) *end = p;
    return negative ? -fraction : fraction;
}

bool toDouble(const char* text, double& out) {
    const char* end = nullptr;
    out = stringToDouble(text, &end);
    return *end == '\0';
}

}  // namespace com::kest::quor::base
