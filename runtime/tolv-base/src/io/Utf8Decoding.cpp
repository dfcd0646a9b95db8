#include "Utf8Decoding.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolv::base::java::io::detail {

static_assert(std::endian::native == std::endian::little, "the runtime's chars are stored as UTF-16LE");

namespace {

// The smallest value a form of that many bytes may carry.
constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};

// The lengths of the well-formed forms by lead byte; 0 for the rest.
constexpr auto kLength = [] {
    std::array<std::uint8_t, 256> length{};
    for (std::size_t b = 0; b < 256; ++b) length[b] = b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    return length;
}();
// Per length: the value bits of the lead, and the continuation bytes 10xxxxxx behind it, read
// little-endian; the bits of length 0 never match.
constexpr std::uint32_t kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
constexpr std::uint32_t kFollowMask[5] = {0, 0, 0xC000, 0xC0C000, 0xC0C0C000};
constexpr std::uint32_t kFollowBits[5] = {1, 0, 0x8000, 0x808000, 0x80808000};

void store(unsigned char*& out, std::uint32_t unit) noexcept {
    const auto u = static_cast<char16_t>(unit);
    std::memcpy(out, &u, sizeof u);
    out += sizeof u;
}

// Widens the ASCII bytes that start the input, sixteen (or eight) at a time while as many bytes
// and units of room are left; stops at the first other byte or near the end.
void widenAscii(const unsigned char*& p, const unsigned char* end, unsigned char*& o, std::size_t& room) noexcept {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16 && room >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // All sixteen are stored; only the ASCII ones before the first other byte count.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), _mm_unpackhi_epi8(bytes, zero));
        const auto high = static_cast<unsigned int>(_mm_movemask_epi8(bytes));
        const std::size_t ascii = high == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(high));
        p += ascii;
        o += 2 * ascii;
        room -= ascii;
        if (ascii < 16) return;
    }
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (end - p >= 8 && room >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        char16_t units[8];
        for (int k = 0; k < 8; ++k) units[k] = p[k];
        std::memcpy(o, units, sizeof units);
        const std::uint64_t high = word & kHighBits;
        const std::size_t ascii = high == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(high)) / 8;
        p += ascii;
        o += 2 * ascii;
        room -= ascii;
        if (ascii < 8) return;
    }
#endif
}

// One well-formed character of any length while four input bytes and two units of room are left,
// without a branch on its kind (the kinds of characters in a text follow no pattern a branch
// could learn); false, with nothing taken, before anything else.
bool decodeOne(const unsigned char*& p, unsigned char*& o, std::size_t& room) noexcept {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    const std::uint32_t lead = w & 0xFF;
    const std::size_t n = kLength[lead];
    if ((w & kFollowMask[n]) != kFollowBits[n]) return false;
    std::uint32_t c = ((lead & kLeadMask[n]) << 18) | (((w >> 8) & 0x3F) << 12) | (((w >> 16) & 0x3F) << 6) |
                      ((w >> 24) & 0x3F);
    c >>= 6 * (4 - n);
    if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    // Both units stored, the second kept only for a pair.
    const std::uint32_t pair = c > 0xFFFF;
    const std::uint32_t high = 0u - pair;
    unsigned char* q = o;
    store(q, (((c >> 10) + 0xD7C0) & high) | (c & ~high));
    store(q, (c & 0x3FF) | 0xDC00);
    o += 2 + 2 * std::size_t{pair};
    room -= 1 + std::size_t{pair};
    p += n;
    return true;
}

// The same near the end of the input or of the room, with the bounds checked byte by byte; sets
// noRoom when the character is well-formed but does not fit.
bool decodeOneCarefully(const unsigned char*& p, const unsigned char* end, unsigned char*& o, std::size_t& room,
                        bool& noRoom) noexcept {
    const std::uint32_t lead = *p;
    const std::size_t n = kLength[lead];
    if (n == 0 || static_cast<std::size_t>(end - p) < n) return false;
    std::uint32_t c = lead & kLeadMask[n];
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        c = (c << 6) | (p[i] & 0x3Fu);
    }
    if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    const std::size_t units = c > 0xFFFF ? 2 : 1;
    if (room < units) {
        noRoom = true;
        return false;
    }
    if (units == 1) {
        store(o, c);
    } else {
        store(o, (c >> 10) + 0xD7C0);
        store(o, (c & 0x3FF) | 0xDC00);
    }
    room -= units;
    p += n;
    return true;
}

}  // namespace

int decodeUtf8Run(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out, std::size_t& outLeft) noexcept {
    const unsigned char* p = in;
    const unsigned char* const end = in + inLeft;
    unsigned char* o = out;
    std::size_t room = outLeft / 2;
    bool noRoom = false;
    while (p != end) {
        widenAscii(p, end, o, room);
        if (p == end) break;
        const bool taken =
            end - p >= 4 && room >= 2 ? decodeOne(p, o, room) : decodeOneCarefully(p, end, o, room, noRoom);
        if (!taken) break;
    }
    inLeft -= static_cast<std::size_t>(p - in);
    outLeft -= static_cast<std::size_t>(o - out);
    in = p;
    out = o;
    return noRoom ? E2BIG : 0;
}

}  // namespace tolv::base::java::io::detail
