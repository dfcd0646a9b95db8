#pragma once
// Passes every operation to the stream it wraps, array writes byte by byte; the base of the
// decorating output streams.
#include "tolv/base/java/io/OutputStream.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(FilterOutputStream, OutputStreamPtr);
class FilterOutputStream : public lang::Extends<FilterOutputStream, OutputStream> {
    TOLV_CLASS(FilterOutputStream, "tolv.base.java.io.FilterOutputStream", None)
public:
    // NullPointerException for a null stream.
    explicit FilterOutputStream(const OutputStreamPtr& wrapped);
    FilterOutputStream(const FilterOutputStream&) = default;
    ~FilterOutputStream() override;

    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    void write(const lang::ByteArrayPtr& b) override;
    void write(std::int32_t b) override;
    void flush() override;
    // Flushes (an IOException from that is dropped) and closes the wrapped stream.
    void close() override;

protected:
    OutputStreamPtr out;
};

}  // namespace tolv::base::java::io
