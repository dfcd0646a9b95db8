#pragma once
// Byte input: only what class resources need; the I/O classes replace it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(InputStream, lang::ObjectPtr);
class InputStream : public lang::Extends<InputStream, lang::Object> {
    TOLV_CLASS(InputStream, "tolv.base.java.io.InputStream", None)
public:
    InputStream() = default;
    InputStream(const InputStream&) = default;
    ~InputStream() override;

    // The next byte as 0..255, or -1 at the end.
    virtual std::int32_t read();
    virtual void close();
};

}  // namespace tolv::base::java::io
