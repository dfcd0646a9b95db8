#pragma once
// Reads chars from another reader through a buffer of 8192 chars, with mark and reset, and splits
// them into lines.
#include <cstdint>

#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(BufferedReader, ReaderPtr);
class BufferedReader : public lang::Extends<BufferedReader, Reader> {
    TOLV_CLASS(BufferedReader, "tolv.base.java.io.BufferedReader", None)
public:
    // Locks on a private object of its own; NullPointerException for a null reader.
    explicit BufferedReader(const ReaderPtr& in);
    // Shares the reader and the buffer.
    BufferedReader(const BufferedReader&) = default;
    // Leaves the reader open.
    ~BufferedReader() override;

    // Every operation but close and markSupported throws IOException "Stream closed" once closed.
    // A read of at least a buffer's length with no mark goes straight to the reader.
    std::int32_t read(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) override;
    using Reader::read;
    std::int32_t read() override;
    std::int64_t skip(std::int64_t n) override;
    bool ready() override;
    bool markSupported() override;
    // IllegalArgumentException "Read-ahead limit < 0" for a negative limit. The mark is given up
    // at the first refill after more than readAheadLimit chars were read past it.
    void mark(std::int32_t readAheadLimit) override;
    // IOException "Stream not marked" before any mark, "Mark invalid" once it was given up.
    void reset() override;
    // Closes the reader and drops it and the buffer.
    void close() override;

    virtual void checkOpen();
    virtual void refill();
    // The next line without its terminator (LF, CR or CR LF), null at the end of the input.
    virtual lang::StringPtr readLine();

private:
    bool used() const noexcept { return nextChar >= charCount; }

    ReaderPtr source;
    lang::CharArrayPtr charBuffer;
    std::int32_t charCount = 0;
    std::int32_t nextChar = 0;
    // An index, or kUnmarked (-1), or kInvalidated (-2).
    std::int32_t markedChar = -1;
    std::int32_t readAheadLimit = 0;
};

}  // namespace tolv::base::java::io
