#include "tolv/base/java/io/InputStream.h"

#include <algorithm>

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArray;
using lang::ByteArrayPtr;

namespace {
constexpr std::int64_t kSkipChunk = 8192;
}  // namespace

InputStream::~InputStream() = default;

std::int32_t InputStream::read(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    if (len <= 0) return 0;
    std::int32_t c = read();
    if (c == -1) return -1;
    b->data[off] = static_cast<std::int8_t>(c);
    std::int32_t i = 1;
    try {
        for (; i < len; ++i) {
            c = read();
            if (c == -1) break;
            b->data[off + i] = static_cast<std::int8_t>(c);
        }
    } catch (const IOExceptionPtr&) {
        // The bytes already stored are the result.
    }
    return i;
}

std::int32_t InputStream::read(const ByteArrayPtr& b) { return read(b, 0, detail::lengthOf(b)); }

// A stream class gives its own source.
std::int32_t InputStream::read() { lang::throwNotImplemented(); }

// One scratch array of at most a chunk, however large n is.
std::int64_t InputStream::skip(std::int64_t n) {
    if (n < 1) return 0;
    const ByteArrayPtr scratch(new ByteArray(static_cast<std::int32_t>(std::min(n, kSkipChunk))));
    std::int64_t skipped = 0;
    while (skipped < n) {
        const auto want = static_cast<std::int32_t>(std::min(n - skipped, kSkipChunk));
        const std::int32_t got = read(scratch, 0, want);
        if (got == -1) return skipped == 0 ? -1 : skipped;
        skipped += got;
        if (got < want) break;
    }
    return skipped;
}

std::int32_t InputStream::available() { return 0; }

void InputStream::close() {}

void InputStream::mark(std::int32_t /*readlimit*/) { lang::MonitorGuard guard(this); }

void InputStream::reset() {
    lang::MonitorGuard guard(this);
    throw IOExceptionPtr(new IOException(lang::String::fromUTF8("mark/reset not supported")));
}

bool InputStream::markSupported() { return false; }

TOLV_REGISTER_CLASS_AT_LOAD(InputStream)

}  // namespace tolv::base::java::io
