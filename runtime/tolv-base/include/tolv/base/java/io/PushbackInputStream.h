#pragma once
// Lets a reader push bytes back in front of the stream it wraps; the last pushed back is read
// first.
#include "tolv/base/java/io/FilterInputStream.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(PushbackInputStream, FilterInputStreamPtr);
class PushbackInputStream : public lang::Extends<PushbackInputStream, FilterInputStream> {
    TOLV_CLASS(PushbackInputStream, "tolv.base.java.io.PushbackInputStream", None)
public:
    // Room for size bytes; IllegalArgumentException "size <= 0" for a smaller size.
    PushbackInputStream(const InputStreamPtr& wrapped, std::int32_t size);
    PushbackInputStream(const PushbackInputStream&) = default;
    ~PushbackInputStream() override;

    // Pushed-back bytes first, then on into the wrapped stream.
    std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    using FilterInputStream::read;
    std::int32_t read() override;
    std::int32_t available() override;
    bool markSupported() override;
    // IOException "Push back buffer is full", with nothing stored, when there is no room.
    virtual void unread(const lang::ByteArrayPtr& b);
    virtual void unread(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    virtual void unread(std::int32_t b);

protected:
    lang::ByteArrayPtr buf;
    // Pushed-back bytes are buf[pos] to the end.
    std::int32_t pos = 0;
};

}  // namespace tolv::base::java::io
