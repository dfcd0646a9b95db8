#include "ArrayRange.h"

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"

namespace tolv::base::java::io::detail {

using lang::ArrayIndexOutOfBoundsException;
using lang::ArrayIndexOutOfBoundsExceptionPtr;

void checkRange(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    if (len <= 0) return;
    requireNonNull(b);
    const std::int32_t length = b->length;
    if (off < 0 || off >= length) throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(off));
    if (len > length - off) throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(length));
}

std::int32_t lengthOf(const lang::ByteArrayPtr& b) {
    requireNonNull(b);
    return b->length;
}

void requireNonNull(const lang::ObjectPtr& p) {
    if (p.isNull()) lang::detail::throwNullPointer();
}

}  // namespace tolv::base::java::io::detail
