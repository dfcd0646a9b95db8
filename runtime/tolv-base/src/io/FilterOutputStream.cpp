#include "tolv/base/java/io/FilterOutputStream.h"

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::io {

FilterOutputStream::FilterOutputStream(const OutputStreamPtr& wrapped) : out(wrapped) { detail::requireNonNull(wrapped); }

FilterOutputStream::~FilterOutputStream() = default;

void FilterOutputStream::write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    for (std::int32_t i = 0; i < len; ++i) out->write(static_cast<std::int32_t>(b->data[off + i]));
}

void FilterOutputStream::write(const lang::ByteArrayPtr& b) { write(b, 0, detail::lengthOf(b)); }

void FilterOutputStream::write(std::int32_t b) { out->write(b); }

void FilterOutputStream::flush() { out->flush(); }

void FilterOutputStream::close() {
    try {
        flush();
    } catch (const IOExceptionPtr&) {
        // The stream is closed all the same.
    }
    out->close();
}

TOLV_REGISTER_CLASS_AT_LOAD(FilterOutputStream)

}  // namespace tolv::base::java::io
