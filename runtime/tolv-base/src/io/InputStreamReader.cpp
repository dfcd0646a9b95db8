#include "tolv/base/java/io/InputStreamReader.h"

#include "ArrayRange.h"
#include "SystemProperty.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArray;
using lang::CharArrayPtr;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;

namespace {
constexpr std::int32_t kByteBufferSize = 8192;
}  // namespace

InputStreamReader::InputStreamReader(const InputStreamPtr& in) : InputStreamReader(in, String::fromUTF8("UTF-8")) {}

InputStreamReader::InputStreamReader(const InputStreamPtr& in, const StringPtr& encoding) {
    detail::requireNonNull(in);
    converter = new ByteToCharConverter(encoding);
    source = in;
    byteBuffer = new ByteArray(kByteBufferSize);
}

InputStreamReader::~InputStreamReader() = default;

std::int32_t InputStreamReader::read(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) {
    MonitorGuard guard(lock);
    checkOpen();
    detail::checkStrictRange(cbuf, off, len);
    return fillChars(cbuf, off, off + len);
}

std::int32_t InputStreamReader::read() { return Reader::read(); }

bool InputStreamReader::ready() {
    MonitorGuard guard(lock);
    checkOpen();
    return nextByte < byteCount || converter->holdsChars() || sourceReady();
}

void InputStreamReader::close() {
    MonitorGuard guard(lock);
    if (source.isNull()) return;
    source->close();
    source = InputStreamPtr();
    byteBuffer = lang::ByteArrayPtr();
    converter = ByteToCharConverterPtr();
}

StringPtr InputStreamReader::getEncoding() {
    MonitorGuard guard(lock);
    return converter.isNull() ? StringPtr() : converter->encodingName;
}

void InputStreamReader::reportMalfunction() {
    MonitorGuard guard(lock);
    throw lang::InternalErrorPtr(new lang::InternalError(String::fromUTF8("Converter malfunction (") + "enc?" +
                                                         ") -- please submit a bug report via " +
                                                         detail::systemProperty("java.vendor.url.bug")));
}

std::int32_t InputStreamReader::convertPending(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t end) {
    MonitorGuard guard(lock);
    const bool bytesWait = nextByte < byteCount;
    if (!bytesWait && !converter->holdsChars()) return 0;
    // The converter may owe a unit with no byte left to convert.
    const std::int32_t from = bytesWait ? nextByte : 0;
    const std::int32_t to = bytesWait ? byteCount : 0;
    bool full = false;
    const std::int32_t count = converter->convertUntilFull(byteBuffer, from, to, cbuf, off, end, full);
    if (full) {
        if (bytesWait) nextByte = converter->bytePosition;
        return converter->charPosition - off;
    }
    if (bytesWait) nextByte = byteCount;
    if (converter->bytePosition != to) reportMalfunction();
    return count;
}

std::int32_t InputStreamReader::drainConverter(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t end) {
    MonitorGuard guard(lock);
    return converter->flush(cbuf, off, end);
}

std::int32_t InputStreamReader::fillChars(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t end) {
    MonitorGuard guard(lock);
    std::int32_t count = convertPending(cbuf, off, end);
    while (off + count < end) {
        if (byteCount == -1) {
            // Once the stream has ended it is never asked again.
            count += drainConverter(cbuf, off + count, end);
            return count == 0 ? -1 : count;
        }
        // Once chars are there to give, the stream is asked no more unless it has bytes ready.
        if (count > 0 && !sourceReady()) return count;
        // Bytes still waiting would be overwritten by a refill.
        if (nextByte >= byteCount) {
            byteCount = source->read(byteBuffer);
            if (byteCount == -1) continue;
            nextByte = 0;
        }
        count += convertPending(cbuf, off + count, end);
    }
    return count;
}

bool InputStreamReader::sourceReady() {
    try {
        return source->available() > 0;
    } catch (const IOExceptionPtr&) {
        return false;
    }
}

void InputStreamReader::checkOpen() {
    if (source.isNull()) throw IOExceptionPtr(new IOException(String::fromUTF8("Stream closed")));
}

TOLV_REGISTER_CLASS_AT_LOAD(InputStreamReader)

using InputConversionBufferFullException = InputStreamReader::InputConversionBufferFullException;
TOLV_EXCEPTION_SOURCE(InputConversionBufferFullException)

}  // namespace tolv::base::java::io
