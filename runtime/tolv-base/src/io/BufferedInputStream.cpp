#include "tolv/base/java/io/BufferedInputStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::MonitorGuard;

namespace {
constexpr std::int32_t kBufferSize = 2048;
}  // namespace

BufferedInputStream::BufferedInputStream(const InputStreamPtr& wrapped) : Extends(wrapped), buf(new ByteArray(kBufferSize)) {}

BufferedInputStream::~BufferedInputStream() = default;

void BufferedInputStream::fill() {
    MonitorGuard guard(this);
    if (markpos < 0) {
        pos = 0;
    } else if (pos >= buf->length) {
        // Room for more past a mark: drop what lies before it, give it up once it is older than
        // its limit, or grow towards the limit.
        if (markpos > 0) {
            const std::int32_t kept = pos - markpos;
            std::memmove(buf->data, buf->data + markpos, static_cast<std::size_t>(kept));
            pos = kept;
            markpos = 0;
        } else if (buf->length >= marklimit) {
            markpos = -1;
            pos = 0;
        } else {
            const auto grown = static_cast<std::int32_t>(
                std::min<std::int64_t>(2 * static_cast<std::int64_t>(buf->length), marklimit));
            const ByteArrayPtr larger(new ByteArray(grown));
            std::memcpy(larger->data, buf->data, static_cast<std::size_t>(pos));
            buf = larger;
        }
    }
    count = pos;
    const std::int32_t n = in->read(buf, pos, buf->length - pos);
    if (n > 0) count = pos + n;
}

std::int32_t BufferedInputStream::read() {
    MonitorGuard guard(this);
    if (pos >= count) fill();
    if (pos >= count) return -1;
    return static_cast<std::uint8_t>(buf->data[pos++]);
}

std::int32_t BufferedInputStream::read(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    MonitorGuard guard(this);
    detail::checkStrictRange(b, off, len);
    if (pos >= count) {
        if (len >= buf->length && markpos < 0) return in->read(b, off, len);
        fill();
        if (pos >= count) return -1;
    }
    const std::int32_t n = std::min(len, count - pos);
    if (n > 0) std::memcpy(b->data + off, buf->data + pos, static_cast<std::size_t>(n));
    pos += n;
    return n;
}

std::int64_t BufferedInputStream::skip(std::int64_t n) {
    MonitorGuard guard(this);
    if (n < 0) return 0;
    const std::int32_t buffered = count - pos;
    if (buffered >= n) {
        pos += static_cast<std::int32_t>(n);
        return n;
    }
    pos = count;
    const std::int64_t skipped = in->skip(n - buffered);
    // The stream's end (-1) adds nothing to the bytes already skipped here.
    if (buffered > 0) return buffered + std::max<std::int64_t>(skipped, 0);
    return skipped;
}

std::int32_t BufferedInputStream::available() {
    MonitorGuard guard(this);
    const std::int64_t total = static_cast<std::int64_t>(count - pos) + in->available();
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

void BufferedInputStream::mark(std::int32_t readlimit) {
    MonitorGuard guard(this);
    marklimit = readlimit;
    markpos = pos;
}

void BufferedInputStream::reset() {
    MonitorGuard guard(this);
    if (markpos < 0) throw IOExceptionPtr(new IOException(lang::String::fromUTF8("Resetting to invalid mark")));
    pos = markpos;
}

bool BufferedInputStream::markSupported() { return true; }

TOLV_REGISTER_CLASS_AT_LOAD(BufferedInputStream)

}  // namespace tolv::base::java::io
