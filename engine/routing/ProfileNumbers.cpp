#include "engine/routing/ProfileNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace com::kest::quor::routing {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != word[i]) return false;
    }
    return true;
}

// The words that name infinity and not-a-number; false for any other text.
bool specialValue(std::string_view text, double& out) {
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity")) {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (equalsIgnoringCase(text, "nan") ||
        (text.size() >= 5 && equalsIgnoringCase(text.substr(0, 4), "nan(") && text.back() == ')')) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

// For a decimal text the parser found out of range: true when its magnitude is at least 1 (so it
// overflowed), false when it lies below 1 (so it underflowed). The text is a complete number.
bool atLeastOne(std::string_view text) {
    std::int64_t firstDigit = -1;  // place of the first non-zero digit among all mantissa digits
    std::int64_t integerDigits = 0;
    std::int64_t digits = 0;
    std::size_t i = 0;
    bool inFraction = false;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            inFraction = true;
            continue;
        }
        if (text[i] != '0' && firstDigit < 0) firstDigit = digits;
        ++digits;
        if (!inFraction) ++integerDigits;
    }
    std::int64_t exponent = 0;
    if (i < text.size()) {  // 'e' or 'E', then an optional sign and digits
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (firstDigit < 0) return false;
    return integerDigits - firstDigit - 1 + exponent >= 0;
}

}  // namespace

bool parseProfileDouble(std::string_view text, double& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    double value = 0.0;
    if (!specialValue(text, value)) {
        const char* end = text.data() + text.size();
        const std::from_chars_result r = std::from_chars(text.data(), end, value, std::chars_format::general);
        if (r.ptr != end) return false;
        if (r.ec == std::errc::result_out_of_range) {
            if (atLeastOne(text)) return false;
            value = 0.0;
        } else if (r.ec != std::errc()) {
            return false;
        }
    }
    out = negative ? -value : value;
    return true;
}

bool parseProfileInteger(std::string_view text, std::int32_t& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        magnitude = magnitude * 10u + static_cast<std::uint64_t>(c - '0');
        if (magnitude > 0xFFFFFFFFu) return false;
    }
    std::uint32_t word = static_cast<std::uint32_t>(magnitude);
    if (negative) word = 0u - word;
    out = static_cast<std::int32_t>(word);
    return true;
}

bool parseProfileBoolean(std::string_view text, bool& out) {
    if (text == "true" || text == "false") {
        out = text == "true";
        return true;
    }
    std::int32_t value = 0;
    if (!parseProfileInteger(text, value)) return false;
    out = value != 0;
    return true;
}

com::kest::base::KString profileNumberText(double value) {
    char buffer[40];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return com::kest::base::KString(buffer, r.ptr);
}

}  // namespace com::kest::quor::routing
