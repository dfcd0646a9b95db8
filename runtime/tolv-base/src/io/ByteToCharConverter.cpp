#include "tolv/base/java/io/ByteToCharConverter.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "ArrayRange.h"
#include "ConverterName.h"
#include "IconvConverter.h"
#include "tolv/base/java/io/InputStreamReader.h"

namespace tolv::base::java::io {

using lang::ByteArrayPtr;
using lang::CharArrayPtr;
using lang::StringPtr;

static_assert(std::endian::native == std::endian::little, "iconv hands the runtime's chars over as UTF-16LE");

namespace {
constexpr char16_t kReplacement = 0xFFFD;
}  // namespace

ByteToCharConverter::ByteToCharConverter() { open(); }

ByteToCharConverter::ByteToCharConverter(const StringPtr& name) : encodingName(name) {
    detail::requireNonNull(name);
    open();
}

ByteToCharConverter::ByteToCharConverter(const ByteToCharConverter& other)
    : Extends(other), encodingName(other.encodingName) {
    open();
}

ByteToCharConverter::~ByteToCharConverter() = default;

void ByteToCharConverter::open() {
    if (!encodingName.isNull()) {
        descriptor_ = std::make_unique<detail::IconvDescriptor>("UTF-16LE", detail::converterName(encodingName));
        if (descriptor_->isOpen()) {
            orderOpen_ = descriptor_->markLength() > 0;
            return;
        }
    }
    // A name iconv refuses, and no name at all, read as UTF-8.
    descriptor_ = std::make_unique<detail::IconvDescriptor>("UTF-16LE", "UTF-8");
}

void ByteToCharConverter::deliver(const char16_t* units, std::size_t n, char16_t*& out, std::size_t& room) noexcept {
    const std::size_t now = std::min(n, room);
    std::copy(units, units + now, out);
    out += now;
    room -= now;
    // What finds no room is owed to the next call.
    for (std::size_t i = now; i < n && pendingCount_ < pending_.size(); ++i) pending_[pendingCount_++] = units[i];
}

void ByteToCharConverter::deliverPending(char16_t*& out, std::size_t& room) noexcept {
    const std::size_t now = std::min(pendingCount_, room);
    std::copy(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(now), out);
    out += now;
    room -= now;
    std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(now),
              pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_), pending_.begin());
    pendingCount_ -= now;
}

void ByteToCharConverter::hold(const unsigned char* in, std::size_t n) noexcept {
    // The bytes may overlap the held ones (the caller's joined copy starts with them).
    std::memmove(held_.data(), in, n);
    heldCount_ = n;
}

ByteToCharConverter::Outcome ByteToCharConverter::decode(const unsigned char*& in, std::size_t& left, char16_t*& out,
                                                         std::size_t& room) {
    while (left > 0) {
        if (room == 0) return Outcome::Full;
        auto* o = reinterpret_cast<unsigned char*>(out);
        std::size_t oLeft = 2 * room;
        int result = descriptor_->step(in, left, o, oLeft);
        out = reinterpret_cast<char16_t*>(o);
        room = oLeft / 2;
        if (result == 0) continue;
        if (result == E2BIG) {
            if (room == 0) continue;
            // The next character needs more units than are left: decode that one character into
            // scratch space and owe the units that do not fit (the low surrogate behind a high one).
            result = decodeOne(in, left, out, room);
            if (result == 0) continue;
        }
        if (result == EILSEQ) {
            const std::size_t skip = descriptor_->invalidLength(in, left);
            in += skip;
            left -= skip;
            deliver(&kReplacement, 1, out, room);
            continue;
        }
        return Outcome::Cut;
    }
    return Outcome::Done;
}

int ByteToCharConverter::decodeOne(const unsigned char*& in, std::size_t& left, char16_t*& out, std::size_t& room) {
    // Bytes are offered one more at a time until the descriptor takes some, so that what follows
    // the character stays in the input.
    for (std::size_t offered = 1;; ++offered) {
        const unsigned char* p = in;
        std::size_t pLeft = std::min(offered, left);
        unsigned char scratch[32];
        unsigned char* s = scratch;
        std::size_t sLeft = sizeof scratch;
        const int result = descriptor_->step(p, pLeft, s, sLeft);
        const auto taken = static_cast<std::size_t>(p - in);
        if (taken > 0 || s > scratch) {
            char16_t units[sizeof scratch / 2];
            const std::size_t n = static_cast<std::size_t>(s - scratch) / 2;
            std::memcpy(units, scratch, 2 * n);
            in = p;
            left -= taken;
            deliver(units, n, out, room);
            return 0;
        }
        // No character is wider than the scratch space: another E2BIG is ill-formed input.
        if (result == EINVAL && offered < left) continue;
        return result == E2BIG ? EILSEQ : result;
    }
}

void ByteToCharConverter::decodeHeld(const unsigned char*& in, std::size_t& left, char16_t*& out, std::size_t& room) {
    while (heldCount_ > 0 || orderOpen_) {
        unsigned char joined[2 * kHeldBytes];
        const std::size_t take = std::min(left, kHeldBytes);
        std::memcpy(joined, held_.data(), heldCount_);
        if (take > 0) std::memcpy(joined + heldCount_, in, take);
        const std::size_t total = heldCount_ + take;
        if (orderOpen_) {
            // The first bytes of the text decide its order, also when they come in pieces.
            if (total < descriptor_->markLength()) {
                hold(joined, total);
                in += take;
                left -= take;
                return;
            }
            if (!descriptor_->startsWithMark(joined, total)) descriptor_->assumeBigEndian();
            orderOpen_ = false;
            if (heldCount_ == 0) return;
        }
        const unsigned char* j = joined;
        std::size_t jLeft = total;
        const Outcome outcome = decode(j, jLeft, out, room);
        std::size_t used = total - jLeft;
        if (used < heldCount_) {
            if (outcome == Outcome::Full) {
                hold(joined + used, heldCount_ - used);
                return;
            }
            // Cut short again: keep the bytes when they are all the input there is and fit.
            if (take == left && jLeft <= kHeldBytes) {
                hold(j, jLeft);
                in += take;
                left = 0;
                return;
            }
            // A sequence too long to keep: one U+FFFD for it.
            const std::size_t skip = descriptor_->invalidLength(j, jLeft);
            used += skip;
            deliver(&kReplacement, 1, out, room);
            if (used < heldCount_) {
                hold(joined + used, heldCount_ - used);
                continue;
            }
        }
        const std::size_t fromInput = used - heldCount_;
        in += fromInput;
        left -= fromInput;
        heldCount_ = 0;
        return;
    }
}

std::int32_t ByteToCharConverter::convert(const ByteArrayPtr& input, std::int32_t inStart, std::int32_t inEnd,
                                          const CharArrayPtr& output, std::int32_t outStart, std::int32_t outEnd) {
    bool full = false;
    const std::int32_t count = convertUntilFull(input, inStart, inEnd, output, outStart, outEnd, full);
    if (full) {
        throw InputStreamReader::InputConversionBufferFullExceptionPtr(
            new InputStreamReader::InputConversionBufferFullException());
    }
    return count;
}

std::int32_t ByteToCharConverter::convertUntilFull(const ByteArrayPtr& input, std::int32_t inStart, std::int32_t inEnd,
                                                   const CharArrayPtr& output, std::int32_t outStart,
                                                   std::int32_t outEnd, bool& full) {
    detail::checkStrictRange(input, inStart, detail::spanLength(inStart, inEnd));
    detail::checkStrictRange(output, outStart, detail::spanLength(outStart, outEnd));
    bytePosition = inStart;
    charPosition = outStart;
    auto left = static_cast<std::size_t>(inEnd - inStart);
    auto room = static_cast<std::size_t>(outEnd - outStart);
    // An empty range may name an offset past an array without storage.
    const auto* inFirst = reinterpret_cast<const unsigned char*>(left > 0 ? input->data + inStart : input->data);
    char16_t* const outFirst = room > 0 ? output->data + outStart : output->data;
    const unsigned char* in = inFirst;
    char16_t* out = outFirst;

    deliverPending(out, room);
    if (left > 0 && room > 0) {
        decodeHeld(in, left, out, room);
        for (;;) {
            if (decode(in, left, out, room) != Outcome::Cut) break;
            if (left <= kHeldBytes) {
                // Completed by the bytes of the next call.
                hold(in, left);
                in += left;
                left = 0;
                break;
            }
            const std::size_t skip = descriptor_->invalidLength(in, left);
            in += skip;
            left -= skip;
            deliver(&kReplacement, 1, out, room);
        }
    }
    bytePosition = inStart + static_cast<std::int32_t>(in - inFirst);
    charPosition = outStart + static_cast<std::int32_t>(out - outFirst);
    full = left > 0;
    return charPosition - outStart;
}

std::int32_t ByteToCharConverter::flush(const CharArrayPtr& output, std::int32_t outStart, std::int32_t outEnd) {
    detail::checkStrictRange(output, outStart, detail::spanLength(outStart, outEnd));
    auto room = static_cast<std::size_t>(outEnd - outStart);
    char16_t* const outFirst = room > 0 ? output->data + outStart : output->data;
    char16_t* out = outFirst;
    deliverPending(out, room);
    if (heldCount_ > 0 && room > 0) {
        // A character cut off by the end of the input is reported, not lost: one U+FFFD per
        // maximal subpart, as when another byte follows.
        for (std::size_t at = 0; at < heldCount_;) {
            at += descriptor_->invalidLength(held_.data() + at, heldCount_ - at);
            deliver(&kReplacement, 1, out, room);
        }
        heldCount_ = 0;
    }
    charPosition = outStart + static_cast<std::int32_t>(out - outFirst);
    return charPosition - outStart;
}

TOLV_REGISTER_CLASS_AT_LOAD(ByteToCharConverter)

}  // namespace tolv::base::java::io
