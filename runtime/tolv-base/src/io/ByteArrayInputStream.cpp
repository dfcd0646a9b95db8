#include "tolv/base/java/io/ByteArrayInputStream.h"

#include <cstring>

#include "ArrayRange.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace tolv::base::java::io {

using lang::MonitorGuard;

ByteArrayInputStream::ByteArrayInputStream(const lang::ByteArrayPtr& bytes) : buf(bytes) {
    count = detail::lengthOf(bytes);
}

ByteArrayInputStream::~ByteArrayInputStream() = default;

std::int32_t ByteArrayInputStream::read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    MonitorGuard guard(this);
    if (pos >= count) return -1;
    const std::int64_t end = static_cast<std::int64_t>(pos) + len;
    const std::int32_t n = end > count ? count - pos : len;
    if (n <= 0) return 0;
    std::memmove(b->data + off, buf->data + pos, static_cast<std::size_t>(n));
    pos += n;
    return n;
}

std::int32_t ByteArrayInputStream::read() {
    MonitorGuard guard(this);
    if (pos >= count) return -1;
    return static_cast<unsigned char>(buf->data[pos++]);
}

std::int64_t ByteArrayInputStream::skip(std::int64_t n) {
    MonitorGuard guard(this);
    // 64 bits: pos + n cannot overflow for any n a caller passes.
    if (n > static_cast<std::int64_t>(count) - pos) n = static_cast<std::int64_t>(count) - pos;
    if (n < 0) return 0;
    pos += static_cast<std::int32_t>(n);
    return n;
}

std::int32_t ByteArrayInputStream::available() {
    MonitorGuard guard(this);
    return count - pos;
}

void ByteArrayInputStream::mark(std::int32_t /*readlimit*/) { markPos = pos; }

void ByteArrayInputStream::reset() {
    MonitorGuard guard(this);
    pos = markPos;
}

bool ByteArrayInputStream::markSupported() { return true; }

TOLV_REGISTER_CLASS_AT_LOAD(ByteArrayInputStream)

}  // namespace tolv::base::java::io
