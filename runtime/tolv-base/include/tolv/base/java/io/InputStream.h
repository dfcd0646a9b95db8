#pragma once
// The base of every byte input stream. Its array reads and skip go through read(), so a class
// that gives only read() is a working stream.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(InputStream, lang::ObjectPtr);
class InputStream : public lang::Extends<InputStream, lang::Object> {
    TOLV_CLASS(InputStream, "tolv.base.java.io.InputStream", None)
public:
    InputStream() = default;
    InputStream(const InputStream&) = default;
    ~InputStream() override;

    // Up to len bytes into b from off: the count stored, 0 for len <= 0, -1 at the end. An
    // IOException after the first byte ends the read with the bytes so far.
    virtual std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    virtual std::int32_t read(const lang::ByteArrayPtr& b);
    // The next byte as 0..255, or -1 at the end.
    virtual std::int32_t read();
    // Reads and drops up to n bytes: the count, 0 for n < 1, -1 when already at the end.
    virtual std::int64_t skip(std::int64_t n);
    virtual std::int32_t available();
    virtual void close();
    virtual void mark(std::int32_t readlimit);
    // IOException "mark/reset not supported".
    virtual void reset();
    virtual bool markSupported();
};

}  // namespace tolv::base::java::io
