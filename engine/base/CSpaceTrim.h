#pragma once
// White space of the "C" locale, whatever the process locale: space, tab, newline, carriage
// return, vertical tab and form feed.
#include <string_view>

namespace com::kest::quor::base {

inline bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Letters and digits of the "C" locale: ASCII only, whatever the process locale.
inline bool isCDigit(char c) { return c >= '0' && c <= '9'; }
inline char toLowerC(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
template <typename String>
void lowerCInPlace(String& s) {
    for (char& c : s) c = toLowerC(c);
}

inline std::string_view trimCSpace(std::string_view s) {
    while (!s.empty() && isCSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isCSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace com::kest::quor::base
