#include "tolv/base/java/io/PushbackInputStream.h"

#include <algorithm>
#include <cstring>

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArrayPtr;

namespace {
[[noreturn]] void throwFull() {
    throw IOExceptionPtr(new IOException(lang::String::fromUTF8("Push back buffer is full")));
}
}  // namespace

PushbackInputStream::PushbackInputStream(const InputStreamPtr& wrapped, std::int32_t size) : Extends(wrapped) {
    if (size <= 0) {
        throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(lang::String::fromUTF8("size <= 0")));
    }
    buf = new lang::ByteArray(size);
    pos = size;
}

PushbackInputStream::~PushbackInputStream() = default;

std::int32_t PushbackInputStream::read(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    if (len <= 0) return 0;
    const std::int32_t n = std::min(len, buf->length - pos);
    if (n > 0) {
        std::memcpy(b->data + off, buf->data + pos, static_cast<std::size_t>(n));
        pos += n;
        off += n;
        len -= n;
    }
    if (len > 0) {
        const std::int32_t r = FilterInputStream::read(b, off, len);
        if (r == -1) return n == 0 ? -1 : n;
        return n + r;
    }
    return n;
}

std::int32_t PushbackInputStream::read() {
    if (pos < buf->length) return static_cast<unsigned char>(buf->data[pos++]);
    return FilterInputStream::read();
}

std::int32_t PushbackInputStream::available() {
    const std::int64_t n = static_cast<std::int64_t>(buf->length - pos) + FilterInputStream::available();
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, 0x7FFFFFFF));
}

bool PushbackInputStream::markSupported() { return false; }

void PushbackInputStream::unread(const ByteArrayPtr& b) { unread(b, 0, detail::lengthOf(b)); }

void PushbackInputStream::unread(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    if (len <= 0) return;
    if (len > pos) throwFull();
    pos -= len;
    std::memmove(buf->data + pos, b->data + off, static_cast<std::size_t>(len));
}

void PushbackInputStream::unread(std::int32_t b) {
    if (pos == 0) throwFull();
    buf->data[--pos] = static_cast<std::int8_t>(b);
}

TOLV_REGISTER_CLASS_AT_LOAD(PushbackInputStream)

}  // namespace tolv::base::java::io
