#pragma once
// White space of the "C" locale, whatever the process locale: space, tab, newline, carriage
// return, vertical tab and form feed.
#include <string_view>

namespace com::kest::quor::base {

inline bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

inline std::string_view trimCSpace(std::string_view s) {
    while (!s.empty() && isCSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isCSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace com::kest::quor::base
