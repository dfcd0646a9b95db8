#include "tolv/base/java/io/CharToByteConverter.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "ArrayRange.h"
#include "ConverterName.h"
#include "IconvConverter.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArrayPtr;
using lang::CharArrayPtr;
using lang::StringPtr;

static_assert(std::endian::native == std::endian::little, "iconv takes the runtime's chars as UTF-16LE");

namespace {

constexpr char16_t kReplacement = u'?';

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

CharToByteConverter::CharToByteConverter() : encodingName(lang::String::fromUTF8("WCHAR_T")) { open(); }

CharToByteConverter::CharToByteConverter(const StringPtr& name) : encodingName(name) {
    detail::requireNonNull(name);
    open();
}

CharToByteConverter::CharToByteConverter(const CharToByteConverter& other)
    : Extends(other), encodingName(other.encodingName) {
    open();
}

CharToByteConverter::~CharToByteConverter() = default;

void CharToByteConverter::open() {
    descriptor_ = std::make_unique<detail::IconvDescriptor>(detail::converterName(encodingName), "UTF-16LE");
    // A name iconv refuses writes UTF-8.
    if (!descriptor_->isOpen()) descriptor_ = std::make_unique<detail::IconvDescriptor>("UTF-8", "UTF-16LE");
}

void CharToByteConverter::put(const unsigned char* bytes, std::size_t n, unsigned char*& out, std::size_t& room) {
    const std::size_t now = std::min(n, room);
    if (now > 0) std::memcpy(out, bytes, now);
    out += now;
    room -= now;
    // What finds no room is owed to the next call.
    if (n > now) pending_.append(reinterpret_cast<const char*>(bytes) + now, n - now);
}

void CharToByteConverter::putPending(unsigned char*& out, std::size_t& room) {
    const std::size_t now = std::min(pending_.size(), room);
    if (now == 0) return;
    std::memcpy(out, pending_.data(), now);
    out += now;
    room -= now;
    pending_.erase(0, now);
}

void CharToByteConverter::startText(unsigned char*& out, std::size_t& room) {
    if (started_) return;
    started_ = true;
    const std::string_view mark = descriptor_->leadingMark();
    put(reinterpret_cast<const unsigned char*>(mark.data()), mark.size(), out, room);
}

void CharToByteConverter::encodeSmall(const char16_t* units, std::size_t n, unsigned char*& out, std::size_t& room) {
    // Room for a few chars with shift sequences in any encoding.
    unsigned char scratch[64];
    unsigned char* s = scratch;
    std::size_t sLeft = sizeof scratch;
    const char16_t* in = units;
    std::size_t left = n;
    encode(in, left, s, sLeft, units[0] == kReplacement && n == 1);
    put(scratch, static_cast<std::size_t>(s - scratch), out, room);
}

void CharToByteConverter::encode(const char16_t*& in, std::size_t& left, unsigned char*& out, std::size_t& room,
                                 bool replacing) {
    while (left > 0) {
        if (room == 0) return;
        auto* bytes = reinterpret_cast<const unsigned char*>(in);
        std::size_t inBytes = 2 * left;
        int result = descriptor_->step(bytes, inBytes, out, room);
        in = reinterpret_cast<const char16_t*>(bytes);
        left = inBytes / 2;
        if (result == 0) continue;
        if (result == E2BIG) {
            if (room == 0) return;
            // The next char does not fit in the room left: encode on into scratch space and owe
            // the bytes behind the end of the room, so the output is filled to its last byte.
            unsigned char scratch[32];
            unsigned char* s = scratch;
            std::size_t sLeft = sizeof scratch;
            result = descriptor_->step(bytes, inBytes, s, sLeft);
            in = reinterpret_cast<const char16_t*>(bytes);
            left = inBytes / 2;
            put(scratch, static_cast<std::size_t>(s - scratch), out, room);
            if (s > scratch || result == 0) continue;
        }
        // Not representable, an unpaired surrogate, or wider than the scratch space: one '?' for
        // the char (a surrogate pair is one char), through the same descriptor.
        const std::size_t skip = left >= 2 && isHighSurrogate(in[0]) && isLowSurrogate(in[1]) ? 2 : 1;
        in += skip;
        left -= skip;
        // An encoding without '?' drops the char.
        if (!replacing) encodeSmall(&kReplacement, 1, out, room);
    }
}

std::int32_t CharToByteConverter::convert(const CharArrayPtr& input, std::int32_t inStart, std::int32_t inEnd,
                                          const ByteArrayPtr& output, std::int32_t outStart, std::int32_t outEnd) {
    detail::checkStrictRange(input, inStart, detail::spanLength(inStart, inEnd));
    detail::checkStrictRange(output, outStart, detail::spanLength(outStart, outEnd));
    auto left = static_cast<std::size_t>(inEnd - inStart);
    auto room = static_cast<std::size_t>(outEnd - outStart);
    // An empty range may name an offset past an array without storage.
    const char16_t* const inFirst = left > 0 ? input->data + inStart : input->data;
    auto* const outFirst = reinterpret_cast<unsigned char*>(room > 0 ? output->data + outStart : output->data);
    const char16_t* in = inFirst;
    unsigned char* out = outFirst;

    putPending(out, room);
    if (left > 0 && room > 0) {
        startText(out, room);
        if (highSurrogate_ != 0) {
            // The high surrogate that ended the last input meets its partner, or stands alone.
            const char16_t pair[2] = {highSurrogate_, in[0]};
            highSurrogate_ = 0;
            if (isLowSurrogate(in[0])) {
                encodeSmall(pair, 2, out, room);
                ++in;
                --left;
            } else {
                encodeSmall(&kReplacement, 1, out, room);
            }
        }
        const bool holdLast = left > 0 && isHighSurrogate(in[left - 1]);
        std::size_t body = holdLast ? left - 1 : left;
        encode(in, body, out, room, false);
        if (body == 0 && holdLast) {
            highSurrogate_ = *in++;
            left = 0;
        } else {
            left = body + (holdLast ? 1 : 0);
        }
    }
    charPosition = inStart + static_cast<std::int32_t>(in - inFirst);
    bytePosition = outStart + static_cast<std::int32_t>(out - outFirst);
    return bytePosition - outStart;
}

void CharToByteConverter::endText() {
    unsigned char* out = nullptr;
    std::size_t room = 0;
    if (highSurrogate_ != 0) {
        startText(out, room);
        highSurrogate_ = 0;
        encodeSmall(&kReplacement, 1, out, room);
    }
    // The return to the initial state of a stateful encoding ("ESC ( B" of ISO-2022-JP).
    unsigned char scratch[32];
    unsigned char* s = scratch;
    std::size_t sLeft = sizeof scratch;
    static_cast<void>(descriptor_->finish(s, sLeft));
    put(scratch, static_cast<std::size_t>(s - scratch), out, room);
}

TOLV_REGISTER_CLASS_AT_LOAD(CharToByteConverter)

}  // namespace tolv::base::java::io
