#pragma once
// The base of every character input stream; a char is one UTF-16 unit.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(Reader, lang::ObjectPtr);
class Reader : public lang::Extends<Reader, lang::Object> {
    TOLV_CLASS(Reader, "tolv.base.java.io.Reader", None)
public:
    // Guarded by a new private lock object.
    Reader();
    // Shares the lock and the skip buffer.
    Reader(const Reader&) = default;
    ~Reader() override;

    // Up to len chars into cbuf from off: the count, or -1 at the end. The base throws
    // "NOT IMPLEMENTED".
    virtual std::int32_t read(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len);
    virtual std::int32_t read(const lang::CharArrayPtr& cbuf);
    // The next char as 0..65535, or -1 at the end; one new one-char array per call.
    virtual std::int32_t read();
    // Reads and drops up to n chars in chunks of at most 8192: the count skipped.
    virtual std::int64_t skip(std::int64_t n);
    virtual bool ready();
    virtual bool markSupported();
    // IOException "mark() not supported".
    virtual void mark(std::int32_t readAheadLimit);
    // IOException "reset() not supported".
    virtual void reset();
    // "NOT IMPLEMENTED".
    virtual void close();

protected:
    // The object whose monitor guards the reader's operations.
    lang::ObjectPtr lock;

private:
    lang::CharArrayPtr skipBuffer;
};

}  // namespace tolv::base::java::io
