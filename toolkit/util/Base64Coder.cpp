#include "toolkit/util/Base64Coder.h"

#include <limits>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"

namespace com::kest::map::tarnel::util {

using java::lang::ByteArrayPtr;
using java::lang::CharArray;
using java::lang::CharArrayPtr;

Base64Coder::~Base64Coder() = default;

CharArrayPtr Base64Coder::makeTable() {
    static constexpr char16_t kAlphabet[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return new CharArray(64, kAlphabet);
}

CharArrayPtr Base64Coder::encode(const ByteArrayPtr& bytes) {
    return encode(bytes, ::com::kest::sdf::util::nonNull(bytes)->length);
}

CharArrayPtr Base64Coder::encode(const ByteArrayPtr& bytes, std::int32_t length) {
    if (length < 0 || length > ::com::kest::sdf::util::nonNull(bytes)->length) {
        ::com::kest::sdf::util::throwIndexOutOfBounds(length);
    }
    const std::int64_t units = (std::int64_t{length} + 2) / 3 * 4;
    if (units > std::numeric_limits<std::int32_t>::max()) {
        throw java::lang::OutOfMemoryErrorPtr(new java::lang::OutOfMemoryError());
    }
    const std::int64_t dataUnits = (std::int64_t{length} * 4 + 2) / 3;
    const char16_t* table = encodeTable()->data;
    CharArrayPtr out(new CharArray(static_cast<std::int32_t>(units)));
    const auto byteAt = [&](std::int32_t i) -> std::uint32_t {
        return i < length ? static_cast<unsigned char>(bytes->data[i]) : 0u;
    };
    std::int32_t o = 0;
    for (std::int32_t i = 0; i < length; i += 3) {
        const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) {
            out->data[o] = o < dataUnits ? table[(group >> shift) & 0x3F] : u'=';
            ++o;
        }
    }
    return out;
}

TOLV_REGISTER_CLASS_AT_LOAD(Base64Coder)

}  // namespace com::kest::map::tarnel::util
