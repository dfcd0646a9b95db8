#include "tolv/base/java/io/OutputStream.h"

#include "ArrayRange.h"
#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::io {

OutputStream::~OutputStream() = default;

void OutputStream::write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    for (std::int32_t i = 0; i < len; ++i) write(static_cast<std::int32_t>(b->data[off + i]));
}

void OutputStream::write(const lang::ByteArrayPtr& b) { write(b, 0, detail::lengthOf(b)); }

// A stream class gives its own sink.
void OutputStream::write(std::int32_t /*b*/) { lang::throwNotImplemented(); }

void OutputStream::flush() {}

void OutputStream::close() {}

TOLV_REGISTER_CLASS_AT_LOAD(OutputStream)

}  // namespace tolv::base::java::io
