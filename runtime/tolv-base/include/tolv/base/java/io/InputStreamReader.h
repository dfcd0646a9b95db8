#pragma once
// Decodes the bytes of an input stream into chars through a ByteToCharConverter, reading the
// stream in blocks of 8192 bytes.
#include <cstdint>

#include "tolv/base/java/io/ByteToCharConverter.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(InputStreamReader, ReaderPtr);
class InputStreamReader : public lang::Extends<InputStreamReader, Reader> {
    TOLV_CLASS(InputStreamReader, "tolv.base.java.io.InputStreamReader", None)
public:
    // The converter's signal that its output range is full while input remains; the reader
    // catches it and goes on with fresh room.
    TOLV_EXCEPTION(InputConversionBufferFullException, lang::Exception,
                   "tolv.base.java.io.InputConversionBufferFullException", Default, Plain);

    // Decodes UTF-8.
    explicit InputStreamReader(const InputStreamPtr& in);
    // NullPointerException for a null stream or name; a name iconv does not know decodes as UTF-8.
    InputStreamReader(const InputStreamPtr& in, const lang::StringPtr& encoding);
    // Shares the converter, the stream and the byte buffer.
    InputStreamReader(const InputStreamReader&) = default;
    // Leaves the stream open.
    ~InputStreamReader() override;

    // Every operation but close and getEncoding throws IOException "Stream closed" once closed.
    // Blocks on the stream at most once when chars are already there to give.
    std::int32_t read(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) override;
    using Reader::read;
    std::int32_t read() override;
    bool ready() override;
    // Closes the stream and drops it, the buffer and the converter.
    void close() override;

    // The name as given; null once closed.
    virtual lang::StringPtr getEncoding();
    // InternalError: a converter returned without taking all the bytes.
    [[noreturn]] virtual void reportMalfunction();
    virtual std::int32_t convertPending(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t end);
    // At the end of the stream: the chars the converter still owes (U+FFFD for a cut-off character).
    virtual std::int32_t drainConverter(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t end);
    virtual std::int32_t fillChars(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t end);
    // Whether the stream has bytes available; an IOException counts as no.
    virtual bool sourceReady();
    virtual void checkOpen();

private:
    ByteToCharConverterPtr converter;
    InputStreamPtr source;
    lang::ByteArrayPtr byteBuffer;
    // Valid bytes in byteBuffer; -1 once the stream has ended.
    std::int32_t byteCount = 0;
    std::int32_t nextByte = 0;
};

}  // namespace tolv::base::java::io
