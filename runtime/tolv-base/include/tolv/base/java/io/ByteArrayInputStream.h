#pragma once
// Reads the bytes of a caller's array, without copying it.
#include "tolv/base/java/io/InputStream.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(ByteArrayInputStream, InputStreamPtr);
class ByteArrayInputStream : public lang::Extends<ByteArrayInputStream, InputStream> {
    TOLV_CLASS(ByteArrayInputStream, "tolv.base.java.io.ByteArrayInputStream", None)
public:
    // NullPointerException for a null array.
    explicit ByteArrayInputStream(const lang::ByteArrayPtr& bytes);
    ByteArrayInputStream(const ByteArrayInputStream&) = default;
    ~ByteArrayInputStream() override;

    // -1 at the end even for len 0.
    std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    using InputStream::read;
    std::int32_t read() override;
    std::int64_t skip(std::int64_t n) override;
    std::int32_t available() override;
    void mark(std::int32_t readlimit) override;
    void reset() override;
    bool markSupported() override;

protected:
    lang::ByteArrayPtr buf;
    std::int32_t pos = 0;
    std::int32_t markPos = 0;
    std::int32_t count = 0;
};

}  // namespace tolv::base::java::io
