#pragma once
// Stepping through UTF-8 texts one code point at a time, over the engine's lenient decoder.
#include <cstdint>

#include "engine/access/UnicodeFolding.h"

namespace com::kest::quor::access {

// The code point that starts at p (p before end), moving p past it. No validation; a sequence cut
// by the end gives its lead byte alone, so p never passes end.
inline std::uint32_t utf8NextCodePoint(const char*& p, const char* end) {
    Utf8Reader reader(p, end);
    const std::uint32_t codePoint = reader.next();
    p = reinterpret_cast<const char*>(reader.position());
    return codePoint;
}

// Writes the 1 to 4 bytes of the code point and returns the position after them; a code point above
// U+10FFFF writes nothing.
inline char* utf8Append(std::uint32_t codePoint, char* out) {
    if (codePoint < 0x80u) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800u) {
        *out++ = static_cast<char>(0xC0u | (codePoint >> 6));
        *out++ = static_cast<char>(0x80u | (codePoint & 0x3Fu));
    } else if (codePoint < 0x10000u) {
        *out++ = static_cast<char>(0xE0u | (codePoint >> 12));
        *out++ = static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu));
        *out++ = static_cast<char>(0x80u | (codePoint & 0x3Fu));
    } else if (codePoint <= 0x10FFFFu) {
        *out++ = static_cast<char>(0xF0u | (codePoint >> 18));
        *out++ = static_cast<char>(0x80u | ((codePoint >> 12) & 0x3Fu));
        *out++ = static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu));
        *out++ = static_cast<char>(0x80u | (codePoint & 0x3Fu));
    }
    return out;
}

}  // namespace com::kest::quor::access
