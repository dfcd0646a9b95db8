#include "ArrayRange.h"

#include <algorithm>
#include <limits>

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io::detail {

using lang::ArrayIndexOutOfBoundsException;
using lang::ArrayIndexOutOfBoundsExceptionPtr;

template <class Array>
void checkRange(const lang::TypedPtr<Array, lang::ObjectPtr>& b, std::int32_t off, std::int32_t len) {
    if (len <= 0) return;
    requireNonNull(b);
    const std::int32_t length = b->length;
    if (off < 0 || off >= length) throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(off));
    if (len > length - off) throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(length));
}

template <class Array>
void checkStrictRange(const lang::TypedPtr<Array, lang::ObjectPtr>& b, std::int32_t off, std::int32_t len) {
    requireNonNull(b);
    if (len < 0) throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(len));
    checkRange(b, off, len);
}

template <class Array>
std::int32_t lengthOf(const lang::TypedPtr<Array, lang::ObjectPtr>& b) {
    requireNonNull(b);
    return b->length;
}

template void checkRange(const lang::ByteArrayPtr&, std::int32_t, std::int32_t);
template void checkRange(const lang::CharArrayPtr&, std::int32_t, std::int32_t);
template void checkStrictRange(const lang::ByteArrayPtr&, std::int32_t, std::int32_t);
template void checkStrictRange(const lang::CharArrayPtr&, std::int32_t, std::int32_t);
template std::int32_t lengthOf(const lang::ByteArrayPtr&);
template std::int32_t lengthOf(const lang::CharArrayPtr&);

void checkStringRange(const lang::StringPtr& s, std::int32_t off, std::int32_t len) {
    requireNonNull(s);
    const std::int64_t end = static_cast<std::int64_t>(off) + len;
    if (off >= 0 && len >= 0 && end <= s->length()) return;
    // getChars reports the bad range before it looks at the destination.
    const auto clamped = static_cast<std::int32_t>(
        std::max<std::int64_t>(std::numeric_limits<std::int32_t>::min(),
                               std::min<std::int64_t>(end, std::numeric_limits<std::int32_t>::max())));
    s->getChars(off, clamped, lang::CharArrayPtr(new lang::CharArray(0)), 0);
}

std::int32_t spanLength(std::int32_t start, std::int32_t end) noexcept {
    const std::int64_t n = static_cast<std::int64_t>(end) - start;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void requireNonNull(const lang::ObjectPtr& p) {
    if (p.isNull()) lang::detail::throwNullPointer();
}

}  // namespace tolv::base::java::io::detail
