#include "tolv/base/java/io/FilterInputStream.h"

#include "ArrayRange.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace tolv::base::java::io {

FilterInputStream::FilterInputStream(const InputStreamPtr& wrapped) : in(wrapped) { detail::requireNonNull(wrapped); }

FilterInputStream::~FilterInputStream() = default;

std::int32_t FilterInputStream::read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    return in->read(b, off, len);
}

std::int32_t FilterInputStream::read(const lang::ByteArrayPtr& b) { return read(b, 0, detail::lengthOf(b)); }

std::int32_t FilterInputStream::read() { return in->read(); }

std::int64_t FilterInputStream::skip(std::int64_t n) { return in->skip(n); }

std::int32_t FilterInputStream::available() { return in->available(); }

void FilterInputStream::close() { in->close(); }

void FilterInputStream::mark(std::int32_t readlimit) {
    lang::MonitorGuard guard(this);
    in->mark(readlimit);
}

void FilterInputStream::reset() {
    lang::MonitorGuard guard(this);
    in->reset();
}

bool FilterInputStream::markSupported() { return in->markSupported(); }

TOLV_REGISTER_CLASS_AT_LOAD(FilterInputStream)

}  // namespace tolv::base::java::io
