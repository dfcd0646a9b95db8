#pragma once
// Reads another stream through a byte buffer of 2048 bytes, with mark and reset.
#include <cstdint>

#include "tolv/base/java/io/FilterInputStream.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(BufferedInputStream, FilterInputStreamPtr);
class BufferedInputStream : public lang::Extends<BufferedInputStream, FilterInputStream> {
    TOLV_CLASS(BufferedInputStream, "tolv.base.java.io.BufferedInputStream", None)
public:
    // NullPointerException for a null stream.
    explicit BufferedInputStream(const InputStreamPtr& wrapped);
    // Shares the stream and the buffer.
    BufferedInputStream(const BufferedInputStream&) = default;
    ~BufferedInputStream() override;

    // A read of at least a buffer's length with nothing buffered and no mark goes straight to the
    // stream; otherwise one refill at most.
    std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    using FilterInputStream::read;
    // 0..255, or -1 at the end.
    std::int32_t read() override;
    std::int64_t skip(std::int64_t n) override;
    std::int32_t available() override;
    // A mark survives refills until readlimit bytes were read past it: the buffer moves the marked
    // bytes to its front or grows up to the limit.
    void mark(std::int32_t readlimit) override;
    // IOException "Resetting to invalid mark" without a mark.
    void reset() override;
    bool markSupported() override;

    virtual void fill();

protected:
    lang::ByteArrayPtr buf;
    std::int32_t count = 0;
    std::int32_t pos = 0;
    std::int32_t markpos = -1;
    std::int32_t marklimit = 0;
};

}  // namespace tolv::base::java::io
