#pragma once
// Encodes chars into the bytes of an output stream through a CharToByteConverter. The stream sees
// only whole blocks of 8192 bytes until flush or close.
#include <cstdint>

#include "tolv/base/java/io/CharToByteConverter.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/io/Writer.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(OutputStreamWriter, WriterPtr);
class OutputStreamWriter : public lang::Extends<OutputStreamWriter, Writer> {
    TOLV_CLASS(OutputStreamWriter, "tolv.base.java.io.OutputStreamWriter", None)
public:
    // Locks on itself. NullPointerException for a null stream or name; a name iconv does not
    // know encodes as UTF-8.
    OutputStreamWriter(const OutputStreamPtr& out, const lang::StringPtr& encoding);
    // Shares the converter, the stream and the byte buffer.
    OutputStreamWriter(const OutputStreamWriter&) = default;
    // Writes nothing and leaves the stream open.
    ~OutputStreamWriter() override;

    // Every operation but close throws IOException "Stream closed" once closed. Texts and single
    // chars come here through Writer's forms.
    using Writer::write;
    void write(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) override;
    // The waiting bytes, then the stream's flush. A high surrogate that ended the last write
    // keeps waiting for its partner.
    void flush() override;
    // Ends the text (a waiting high surrogate as '?', the encoding's return to its initial
    // state), flushes, closes the stream and drops it, the buffer and the converter.
    void close() override;

    // The name as given; null once closed.
    virtual lang::StringPtr getEncoding();
    virtual void checkOpen();
    // The waiting bytes to the stream in one write.
    virtual void flushBytes();

private:
    // Runs the converter over the chars, handing every full buffer to the stream.
    void encode(const lang::CharArrayPtr& cbuf, std::int32_t from, std::int32_t end);

    CharToByteConverterPtr converter;
    OutputStreamPtr sink;
    lang::ByteArrayPtr byteBuffer;
    std::int32_t nextByte = 0;
    std::int32_t bufferSize = 0;
};

}  // namespace tolv::base::java::io
