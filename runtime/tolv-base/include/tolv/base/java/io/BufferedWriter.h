#pragma once
// Collects chars for another writer and hands them on in blocks of its buffer's size.
#include <cstdint>

#include "tolv/base/java/io/Writer.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(BufferedWriter, WriterPtr);
class BufferedWriter : public lang::Extends<BufferedWriter, Writer> {
    TOLV_CLASS(BufferedWriter, "tolv.base.java.io.BufferedWriter", None)
public:
    // Locks on out, so it shares one monitor with the writer below. NullPointerException for a
    // null writer, IllegalArgumentException "Buffer size <= 0" for a size below 1.
    BufferedWriter(const WriterPtr& out, std::int32_t size);
    // Shares the writer and the buffer.
    BufferedWriter(const BufferedWriter&) = default;
    // Neither flushes nor closes: waiting chars are lost.
    ~BufferedWriter() override;

    // Every operation but close throws IOException "Stream closed" once closed. Chars whose
    // hand-over failed stay in the buffer.
    // Always through the buffer, however long the text.
    void write(const lang::StringPtr& str, std::int32_t off, std::int32_t len) override;
    // At least a buffer's length goes to the writer at once, after the waiting chars.
    void write(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) override;
    using Writer::write;
    void write(std::int32_t c) override;
    void flush() override;
    // Hands on the waiting chars, closes the writer and drops it and the buffer.
    void close() override;

    virtual void checkOpen();
    virtual void flushChars();
    // The "line.separator" property: one line feed.
    virtual void newLine();

private:
    // Copies [from, end) of the caller's chars in pieces through copyPiece(from, count).
    template <class CopyPiece>
    void appendPieces(std::int32_t from, std::int32_t end, CopyPiece copyPiece);

    WriterPtr sink;
    lang::CharArrayPtr charBuffer;
    std::int32_t bufferSize = 0;
    std::int32_t nextChar = 0;
    lang::StringPtr lineSeparator;
};

}  // namespace tolv::base::java::io
