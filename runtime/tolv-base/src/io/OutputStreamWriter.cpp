#include "tolv/base/java/io/OutputStreamWriter.h"

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArray;
using lang::CharArray;
using lang::CharArrayPtr;
using lang::MonitorGuard;
using lang::StringPtr;

namespace {
constexpr std::int32_t kByteBufferSize = 8192;
}  // namespace

OutputStreamWriter::OutputStreamWriter(const OutputStreamPtr& out, const StringPtr& encoding) {
    detail::requireNonNull(out);
    converter = new CharToByteConverter(encoding);
    sink = out;
    byteBuffer = new ByteArray(kByteBufferSize);
    bufferSize = kByteBufferSize;
}

OutputStreamWriter::~OutputStreamWriter() = default;

void OutputStreamWriter::write(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) {
    MonitorGuard guard(lockObject());
    checkOpen();
    detail::checkStrictRange(cbuf, off, len);
    if (len > 0) encode(cbuf, off, off + len);
}

void OutputStreamWriter::encode(const CharArrayPtr& cbuf, std::int32_t from, std::int32_t end) {
    // One conversion per buffer, never one per char.
    for (;;) {
        nextByte += converter->convert(cbuf, from, end, byteBuffer, nextByte, bufferSize);
        from = converter->charPosition;
        // The converter stops early only when the buffer is full.
        if (nextByte < bufferSize) break;
        sink->write(byteBuffer, 0, bufferSize);
        nextByte = 0;
    }
    converter->bytePosition = nextByte;
}

void OutputStreamWriter::flushBytes() {
    MonitorGuard guard(lockObject());
    checkOpen();
    if (nextByte > 0) {
        sink->write(byteBuffer, 0, nextByte);
        nextByte = 0;
    }
}

void OutputStreamWriter::flush() {
    MonitorGuard guard(lockObject());
    flushBytes();
    sink->flush();
}

void OutputStreamWriter::close() {
    MonitorGuard guard(lockObject());
    if (sink.isNull()) return;
    converter->endText();
    encode(CharArrayPtr(new CharArray(0)), 0, 0);
    flush();
    sink->close();
    sink = OutputStreamPtr();
    byteBuffer = lang::ByteArrayPtr();
    converter = CharToByteConverterPtr();
}

StringPtr OutputStreamWriter::getEncoding() {
    MonitorGuard guard(lockObject());
    return converter.isNull() ? StringPtr() : converter->encodingName;
}

void OutputStreamWriter::checkOpen() {
    if (sink.isNull()) throw IOExceptionPtr(new IOException(lang::String::fromUTF8("Stream closed")));
}

TOLV_REGISTER_CLASS_AT_LOAD(OutputStreamWriter)

}  // namespace tolv::base::java::io
