#include "engine/geo/QuerySpaces.h"

#include <cstddef>
#include <cstdint>

#include "engine/access/Utf8Text.h"

namespace com::kest::quor::geo {

namespace {

// The length of the well-formed sequence at p (at most n bytes there), with its code point; 0 when
// the byte at p starts none (stray continuation, cut sequence, overlong form, surrogate, beyond
// U+10FFFF).
std::size_t decodeStrict(const unsigned char* p, std::size_t n, std::uint32_t& codePoint) {
    const unsigned char lead = p[0];
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80u) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80u;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800u;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000u;
    } else {
        return 0;
    }
    if (length > n) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0u) != 0x80u) return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFFu || (codePoint >= 0xD800u && codePoint <= 0xDFFFu)) return 0;
    return length;
}

std::uint32_t mapQueryCodePoint(std::uint32_t c) {
    switch (c) {
        case 0x0009: case 0x00A0: case 0x202F: case 0x205F: case 0x2420: case 0x3000: case 0xFEFF:
            return 0x20;
        case 0x00AD: case 0x058A: case 0x2010: case 0x2011: case 0x2013: case 0x2014: case 0x2027:
        case 0x2052: case 0x207B: case 0x208B: case 0x2212: case 0xFE63: case 0xFF0D:
            return '-';
        case 0xFE54: case 0xFF1B:
            return ';';
        default:
            return c >= 0x2002 && c <= 0x200A ? 0x20 : c;
    }
}

}  // namespace

void normalizeQuerySpaces(com::kest::base::KString& text) {
    com::kest::base::KString out(text.size(), '\0');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    char* o = out.data();
    std::size_t i = 0;
    while (i < n) {
        std::uint32_t codePoint = 0;
        const std::size_t length = decodeStrict(p + i, n - i, codePoint);
        if (length == 0) {
            *o++ = static_cast<char>(p[i]);
            ++i;
            continue;
        }
        // Every replacement is one byte, never longer than the sequence it replaces.
        const std::uint32_t mapped = mapQueryCodePoint(codePoint);
        if (mapped == codePoint) {
            for (std::size_t k = 0; k < length; ++k) *o++ = static_cast<char>(p[i + k]);
        } else {
            o = access::utf8Append(mapped, o);
        }
        i += length;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    text.swap(out);
}

void cutQuery(com::kest::base::KString& text) {
    if (text.size() <= kQueryBytes) return;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < kQueryBytes) {
        std::uint32_t codePoint = 0;
        const std::size_t length = decodeStrict(p + i, text.size() - i, codePoint);
        const std::size_t step = length == 0 ? 1 : length;
        if (i + step > kQueryBytes) break;
        i += step;
    }
    text.resize(i);
}

}  // namespace com::kest::quor::geo
