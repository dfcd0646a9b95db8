#include "base/CIntegerText.h"

namespace com::kest::base {

namespace {

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

struct Scan {
    bool negative = false;
    bool overflow = false;   // the magnitude exceeded 2^32 - 1
    std::uint64_t magnitude = 0;
    const char* end = nullptr;
};

// The shared part of both readers; the magnitude saturates just above the 32-bit range.
Scan scan(const char* text, int base) {
    Scan s;
    s.end = text;
    if (text == nullptr || base < 0 || base == 1 || base > 36) return s;
    const char* p = text;
    while (isCSpace(*p)) ++p;
    if (*p == '+' || *p == '-') {
        s.negative = *p == '-';
        ++p;
    }
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == '0' ? 8 : 10;
    }
    const char* digits = p;
    while (digitValue(*p) < base) {
        s.magnitude = s.magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digitValue(*p));
        if (s.magnitude > 0xFFFFFFFFull) {
            s.overflow = true;
            s.magnitude = 0x100000000ull;
        }
        ++p;
    }
    if (p != digits) s.end = p;
    return s;
}

}  // namespace

std::int32_t strtol32(const char* text, const char** end, int base) {
    const Scan s = scan(text, base);
    if (end != nullptr) *end = s.end;
    if (s.negative) {
        return s.magnitude >= 0x80000000ull ? INT32_MIN : -static_cast<std::int32_t>(s.magnitude);
    }
    return s.magnitude > 0x7FFFFFFFull ? INT32_MAX : static_cast<std::int32_t>(s.magnitude);
}

std::uint32_t strtoul32(const char* text, const char** end, int base) {
    const Scan s = scan(text, base);
    if (end != nullptr) *end = s.end;
    if (s.overflow) return UINT32_MAX;
    const auto value = static_cast<std::uint32_t>(s.magnitude);
    return s.negative ? static_cast<std::uint32_t>(0u - value) : value;
}

}  // namespace com::kest::base
