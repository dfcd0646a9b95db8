#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/access/UnicodeFolding.h"

namespace names_test {

inline std::string foldWith(bool ascii, std::string_view text) {
    std::vector<unsigned char> buffer(3 * text.size() + 1);
    std::uint32_t length = 99;
    const auto n = static_cast<std::uint32_t>(text.size());
    const bool ok = ascii ? com::kest::quor::access::foldUtf8RangeAscii(text.data(), n, buffer.data(), length)
                          : com::kest::quor::access::foldUtf8Range(text.data(), n, buffer.data(), length);
    if (!ok) return "<false>";
    return std::string(buffer.begin(), buffer.begin() + length);
}

inline std::string plain(std::string_view text) { return foldWith(false, text); }
inline std::string ascii(std::string_view text) { return foldWith(true, text); }

// UTF-8 of one code point (up to 0x1FFFFF, as the lenient decoder reads it back).
inline std::string utf8(std::uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace names_test
