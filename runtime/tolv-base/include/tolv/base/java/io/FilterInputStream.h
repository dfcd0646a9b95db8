#pragma once
// Passes every operation to the stream it wraps; the base of the decorating input streams.
#include "tolv/base/java/io/InputStream.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(FilterInputStream, InputStreamPtr);
class FilterInputStream : public lang::Extends<FilterInputStream, InputStream> {
    TOLV_CLASS(FilterInputStream, "tolv.base.java.io.FilterInputStream", None)
public:
    // NullPointerException for a null stream.
    explicit FilterInputStream(const InputStreamPtr& wrapped);
    FilterInputStream(const FilterInputStream&) = default;
    ~FilterInputStream() override;

    std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    std::int32_t read(const lang::ByteArrayPtr& b) override;
    std::int32_t read() override;
    std::int64_t skip(std::int64_t n) override;
    std::int32_t available() override;
    void close() override;
    void mark(std::int32_t readlimit) override;
    void reset() override;
    bool markSupported() override;

protected:
    InputStreamPtr in;
};

}  // namespace tolv::base::java::io
