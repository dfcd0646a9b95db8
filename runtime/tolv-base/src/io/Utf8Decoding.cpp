#include "Utf8Decoding.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tolv::base::java::io::detail {

static_assert(std::endian::native == std::endian::little, "the runtime's chars are stored as UTF-16LE");

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
// The smallest value a form of that many bytes may carry.
constexpr std::uint32_t kSmallest[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

void store(unsigned char*& out, std::uint32_t unit) noexcept {
    const auto u = static_cast<char16_t>(unit);
    std::memcpy(out, &u, sizeof u);
    out += sizeof u;
}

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

// The common case quickly: decodes well-formed text while eight bytes and eight units of room are
// left, and stops before anything else (ill-formed bytes, a near end, little room), which the
// careful loop then takes one character at a time. Each step takes the ASCII bytes that start the
// next eight, then one character of any length, without a branch on the kind of text.
void decodeWellFormed(const unsigned char*& p, const unsigned char* end, unsigned char*& o, std::size_t& room) noexcept {
    while (end - p >= 8 && room >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // All eight bytes widened, the ASCII ones before the first other byte kept.
        char16_t units[8];
        for (int k = 0; k < 8; ++k) units[k] = p[k];
        std::memcpy(o, units, sizeof units);
        // The high bits moved to each byte's lowest place, and a stop bit for eight: the count
        // is never taken of zero, which would cost a branch.
        const auto ascii =
            static_cast<std::size_t>(std::countr_zero(((word & kHighBits) >> 7) | (std::uint64_t{1} << 63)) + 1) / 8;
        p += ascii;
        o += 2 * ascii;
        room -= ascii;
        // Room for both units stored below, whatever the character needs.
        if (end - p < 4 || room < 2) return;
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        const std::uint32_t lead = w & 0xFF;
        const std::size_t n = kLength[lead];
        if ((w & kFollowMask[n]) != kFollowBits[n]) return;
        std::uint32_t c = ((lead & kLeadMask[n]) << 18) | (((w >> 8) & 0x3F) << 12) | (((w >> 16) & 0x3F) << 6) |
                          ((w >> 24) & 0x3F);
        c >>= 6 * (4 - n);
        if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return;
        // Both units stored, the second kept only for a pair; chosen by mask, as the kinds of
        // characters follow no pattern a branch could learn.
        const std::uint32_t pair = c > 0xFFFF;
        const std::uint32_t high = 0u - pair;
        unsigned char* q = o;
        store(q, (((c >> 10) + 0xD7C0) & high) | (c & ~high));
        store(q, (c & 0x3FF) | 0xDC00);
        o += 2 + 2 * std::size_t{pair};
        room -= 1 + std::size_t{pair};
        p += n;
    }
}

}  // namespace

int decodeUtf8(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out, std::size_t& outLeft) noexcept {
    const unsigned char* p = in;
    const unsigned char* const end = in + inLeft;
    unsigned char* o = out;
    std::size_t room = outLeft / 2;
    int result = 0;
    while (p != end) {
        decodeWellFormed(p, end, o, room);
        if (p == end) break;
        const std::uint32_t lead = *p;
        if (lead < 0x80) {
            if (room == 0) {
                result = E2BIG;
                break;
            }
            store(o, lead);
            ++p;
            --room;
            continue;
        }
        // Well-formedness first, room after: an ill-formed or cut-off sequence is reported as
        // such even when the output is full. As in glibc, F8 to FD lead the old five- and
        // six-byte forms, which are cut off at the end of the input and ill-formed when whole.
        const std::size_t need = lead < 0xC2   ? 0
                                 : lead < 0xE0 ? 2
                                 : lead < 0xF0 ? 3
                                 : lead < 0xF8 ? 4
                                 : lead < 0xFC ? 5
                                 : lead < 0xFE ? 6
                                               : 0;
        if (need == 0) {
            result = EILSEQ;
            break;
        }
        const auto available = static_cast<std::size_t>(end - p);
        const std::size_t have = need < available ? need : available;
        std::uint32_t c = lead & (0x7Fu >> need);
        std::size_t i = 1;
        for (; i < have && (p[i] & 0xC0) == 0x80; ++i) c = (c << 6) | (p[i] & 0x3Fu);
        if (i < have) {
            result = EILSEQ;
            break;
        }
        if (have < need) {
            result = EINVAL;
            break;
        }
        // Overlong forms and surrogates are refused as read. A value past U+10FFFF is refused
        // only on the way to UTF-16, which in glibc first wants room for one unit.
        if (c < kSmallest[need] || (c >= 0xD800 && c <= 0xDFFF)) {
            result = EILSEQ;
            break;
        }
        if (c > 0x10FFFF) {
            result = room == 0 ? E2BIG : EILSEQ;
            break;
        }
        const std::size_t units = c > 0xFFFF ? 2 : 1;
        if (room < units) {
            result = E2BIG;
            break;
        }
        if (units == 1) {
            store(o, c);
        } else {
            store(o, (c >> 10) + 0xD7C0);
            store(o, (c & 0x3FF) | 0xDC00);
        }
        p += need;
        room -= units;
    }
    inLeft -= static_cast<std::size_t>(p - in);
    outLeft -= static_cast<std::size_t>(o - out);
    in = p;
    out = o;
    return result;
}

}  // namespace tolv::base::java::io::detail
