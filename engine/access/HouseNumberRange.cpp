#include "engine/access/HouseNumberRange.h"

#include <algorithm>
#include <charconv>

#include "base/Saturate.h"

namespace com::kest::quor::access {

namespace {

// A signed 32-bit decimal: an optional sign and digits, nothing else, within range.
bool signedValue(std::string_view s, std::int64_t& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > std::int64_t{1} << 31) return false;
    }
    v = negative ? -v : v;
    if (v > INT32_MAX) return false;
    out = v;
    return true;
}

}  // namespace

HouseNumberRange::HouseNumberRange(std::string_view rangeText, bool reverse) : text(rangeText), valid(true) {
    parse(reverse);
}

const char* HouseNumberRange::parse(bool reverse) {
    entries.clear();
    valid = !text.empty();
    if (!valid) return nullptr;
    const std::size_t dash = std::string_view(text).find('-');
    const char* stopped = dash == std::string_view::npos ? parseList() : dash == 0 ? nullptr : parseRange(dash);
    if (stopped != nullptr) {
        valid = false;
        return stopped;
    }
    if (reverse) std::reverse(entries.begin(), entries.end());
    return nullptr;
}

const char* HouseNumberRange::parseRange(std::size_t dash) {
    const std::string_view all(text);
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!signedValue(all.substr(0, dash), first) || !signedValue(all.substr(dash + 1), last)) return kBadCast;
    const std::int64_t step = last < first ? -1 : 1;
    for (std::int64_t v = first;; v += step) {
        if (const char* stopped = appendNumber(v)) return stopped;
        if (v == last) return nullptr;
    }
}

const char* HouseNumberRange::parseList() {
    const std::string_view all(text);
    com::kest::base::KVector<std::string_view> items;
    for (std::size_t from = 0;;) {
        const std::size_t to = all.find_first_of(".,", from);
        items.push_back(all.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].empty()) {
            if (const char* stopped = append(items[i])) return stopped;
            continue;
        }
        // A gap with no number before it or after it continues nothing.
        if (entries.empty() || i + 1 == items.size()) continue;
        std::uint32_t value = 0;
        if (!numberValue(entries.back(), value)) return kBadCast;
        const std::int64_t e = value;
        std::int64_t step = 1;
        std::int64_t h = 0;
        if (entries.size() >= 2) {
            if (!numberValue(entries[entries.size() - 2], value)) return kBadCast;
            h = value;
            step = e - h;
        }
        if (!numberValue(items[i + 1], value)) return kBadCast;
        const std::int64_t m = value;
        if (entries.size() == 1) {
            step = m > e ? 1 : -1;
            h = e - step;
        }
        if (step == 0) return kStepZero;
        if (step > 0 && (m <= e || (m - h) % step != 0)) return kStepUp;
        if (step < 0 && (m >= e || (h - m) % (-step) != 0)) return kStepDown;
        for (std::int64_t v = e + step; v != m; v += step) {
            if (const char* stopped = appendNumber(v)) return stopped;
        }
        ++i;
        if (const char* stopped = append(items[i])) return stopped;
    }
    return nullptr;
}

const char* HouseNumberRange::append(std::string_view entry) {
    if (entries.size() >= kMaxEntries) return kTooLong;
    entries.emplace_back(entry);
    return nullptr;
}

const char* HouseNumberRange::appendNumber(std::int64_t value) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    return append(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

bool containsText(const com::kest::base::KVector<com::kest::base::KString>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool HouseNumberRange::contains(std::string_view number) const { return containsText(entries, number); }

double HouseNumberRange::percentOf(std::string_view number) const {
    const auto at = std::find(entries.begin(), entries.end(), number);
    if (at == entries.end()) return 0.0;
    return static_cast<double>(at - entries.begin()) / static_cast<double>(entries.size()) * 100.0;
}

double HouseNumberRange::percentOfEntry(std::int64_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= entries.size()) return 0.0;
    return static_cast<double>(i) / static_cast<double>(entries.size()) * 100.0;
}

double HouseNumberRange::numberAt(double fraction, com::kest::base::KString& out) const {
    if (entries.empty()) return 1000.0;
    const auto n = static_cast<std::int64_t>(entries.size());
    const double slot = 100.0 / static_cast<double>(n);
    const double p = 100.0 * fraction;
    std::int64_t i = com::kest::base::saturatingCast<std::int32_t>(p / slot);
    if (fraction >= 1.0) --i;
    i = std::clamp<std::int64_t>(i, 0, n - 1);
    out = entries[static_cast<std::size_t>(i)];
    return (p - static_cast<double>(i) * slot) - slot / 2.0;
}

bool HouseNumberRange::numberValue(std::string_view number, std::uint32_t& out) {
    std::uint64_t v = 0;
    bool any = false;
    for (const char c : number) {
        if (c < '0' || c > '9') continue;
        any = true;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > UINT32_MAX) return false;
    }
    if (!any) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace com::kest::quor::access
