#include "tolv/base/java/io/BufferedWriter.h"

#include <algorithm>

#include "ArrayRange.h"
#include "SystemProperty.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::CharArray;
using lang::CharArrayPtr;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;

BufferedWriter::BufferedWriter(const WriterPtr& out, std::int32_t size) : Extends(out) {
    if (size <= 0) {
        throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(String::fromUTF8("Buffer size <= 0")));
    }
    sink = out;
    charBuffer = new CharArray(size);
    bufferSize = size;
    lineSeparator = detail::systemProperty("line.separator");
}

BufferedWriter::~BufferedWriter() = default;

void BufferedWriter::checkOpen() {
    if (sink.isNull()) throw IOExceptionPtr(new IOException(String::fromUTF8("Stream closed")));
}

void BufferedWriter::flushChars() {
    MonitorGuard guard(lockObject());
    checkOpen();
    if (nextChar == 0) return;
    sink->write(charBuffer, 0, nextChar);
    nextChar = 0;
}

template <class CopyPiece>
void BufferedWriter::appendPieces(std::int32_t from, std::int32_t end, CopyPiece copyPiece) {
    // Each piece fills the buffer at most, which then goes to the writer.
    while (from < end) {
        const std::int32_t piece = std::min(bufferSize - nextChar, end - from);
        copyPiece(from, piece);
        nextChar += piece;
        from += piece;
        if (nextChar >= bufferSize) flushChars();
    }
}

void BufferedWriter::write(std::int32_t c) {
    MonitorGuard guard(lockObject());
    checkOpen();
    if (nextChar >= bufferSize) flushChars();
    charBuffer->data[nextChar++] = static_cast<char16_t>(c & 0xFFFF);
}

void BufferedWriter::write(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) {
    MonitorGuard guard(lockObject());
    checkOpen();
    detail::checkStrictRange(cbuf, off, len);
    if (len >= bufferSize) {
        flushChars();
        sink->write(cbuf, off, len);
        return;
    }
    appendPieces(off, off + len, [&](std::int32_t from, std::int32_t piece) {
        std::copy(cbuf->data + from, cbuf->data + from + piece, charBuffer->data + nextChar);
    });
}

void BufferedWriter::write(const StringPtr& str, std::int32_t off, std::int32_t len) {
    MonitorGuard guard(lockObject());
    checkOpen();
    detail::checkStringRange(str, off, len);
    appendPieces(off, off + len,
                 [&](std::int32_t from, std::int32_t piece) { str->getChars(from, from + piece, charBuffer, nextChar); });
}

void BufferedWriter::newLine() { write(lineSeparator); }

void BufferedWriter::flush() {
    MonitorGuard guard(lockObject());
    flushChars();
    sink->flush();
}

void BufferedWriter::close() {
    MonitorGuard guard(lockObject());
    if (sink.isNull()) return;
    flushChars();
    sink->close();
    sink = WriterPtr();
    charBuffer = CharArrayPtr();
}

TOLV_REGISTER_CLASS_AT_LOAD(BufferedWriter)

}  // namespace tolv::base::java::io
