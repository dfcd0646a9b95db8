#pragma once
// Collects written bytes in an array that at least doubles when it grows. Stays usable after
// close.
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(ByteArrayOutputStream, OutputStreamPtr);
class ByteArrayOutputStream : public lang::Extends<ByteArrayOutputStream, OutputStream> {
    TOLV_CLASS(ByteArrayOutputStream, "tolv.base.java.io.ByteArrayOutputStream", Default)
public:
    // 32 bytes of storage.
    ByteArrayOutputStream();
    ByteArrayOutputStream(const ByteArrayOutputStream&) = default;
    ~ByteArrayOutputStream() override;

    // The bytes decoded as UTF-8.
    lang::StringPtr toString() override;

    // OutOfMemoryError, with nothing stored, when the bytes would not fit in 2^31-1 or the larger
    // array cannot be had.
    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    using OutputStream::write;
    void write(std::int32_t b) override;
    // out's write of the valid bytes; NullPointerException for a null stream.
    virtual void writeTo(const OutputStreamPtr& out);
    // Empties the stream; the storage stays for reuse.
    virtual void reset();
    virtual lang::ByteArrayPtr toByteArray();
    virtual std::int32_t size();
    // Throws "NOT IMPLEMENTED".
    virtual lang::StringPtr toString(std::int32_t hibyte);
    // The bytes decoded in the named encoding.
    virtual lang::StringPtr toString(const lang::StringPtr& encoding);

protected:
    lang::ByteArrayPtr buf;
    std::int32_t count = 0;

private:
    // Room for k more bytes.
    void ensureRoom(std::int32_t k);
};

}  // namespace tolv::base::java::io
