#pragma once
// The base of every byte output stream. Its array writes go through write(int), so a class that
// gives only write(int) is a working stream.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(OutputStream, lang::ObjectPtr);
class OutputStream : public lang::Extends<OutputStream, lang::Object> {
    TOLV_CLASS(OutputStream, "tolv.base.java.io.OutputStream", None)
public:
    OutputStream() = default;
    OutputStream(const OutputStream&) = default;
    ~OutputStream() override;

    // write(int) for each byte in order, as its signed value; nothing for len <= 0.
    virtual void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    virtual void write(const lang::ByteArrayPtr& b);
    // Only the low 8 bits of b count.
    virtual void write(std::int32_t b);
    virtual void flush();
    virtual void close();
};

}  // namespace tolv::base::java::io
