#include "tolv/base/java/io/Reader.h"

#include <algorithm>

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::CharArray;
using lang::CharArrayPtr;

namespace {
constexpr std::int64_t kMaxSkipBuffer = 8192;
}  // namespace

Reader::Reader() : lock(new lang::Object()) {}

Reader::~Reader() = default;

// A reader class gives its own source.
std::int32_t Reader::read(const CharArrayPtr&, std::int32_t, std::int32_t) { lang::throwNotImplemented(); }

std::int32_t Reader::read(const CharArrayPtr& cbuf) { return read(cbuf, 0, detail::lengthOf(cbuf)); }

std::int32_t Reader::read() {
    const CharArrayPtr one(new CharArray(1));
    if (read(one, 0, 1) == -1) return -1;
    return one->data[0];
}

std::int64_t Reader::skip(std::int64_t n) {
    if (n <= 0) return 0;
    const auto chunk = static_cast<std::int32_t>(std::min(n, kMaxSkipBuffer));
    lang::MonitorGuard guard(lock);
    if (skipBuffer.isNull() || skipBuffer->length < chunk) skipBuffer = new CharArray(chunk);
    std::int64_t remaining = n;
    while (remaining > 0) {
        const std::int32_t got = read(skipBuffer, 0, static_cast<std::int32_t>(std::min<std::int64_t>(remaining, chunk)));
        if (got == -1) break;
        remaining -= got;
    }
    return n - remaining;
}

bool Reader::ready() { return false; }

bool Reader::markSupported() { return false; }

void Reader::mark(std::int32_t) { throw IOExceptionPtr(new IOException(lang::String::fromUTF8("mark() not supported"))); }

void Reader::reset() { throw IOExceptionPtr(new IOException(lang::String::fromUTF8("reset() not supported"))); }

void Reader::close() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Reader)

}  // namespace tolv::base::java::io
