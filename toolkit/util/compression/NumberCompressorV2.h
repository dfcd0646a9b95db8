#pragma once
// The number coding of the toolkit's map files: unsigned integers in 7-bit groups, most
// significant first, bit 7 set on every byte but the last; signed integers through the zigzag
// mapping; texts as a byte length and that many UTF-8 bytes.
//
// The buffer readers work at the buffer's position and advance it past what they consume. They
// check every byte against the buffer's size: a number without its ending byte, or a text longer
// than what is left, throws IOException "unexpected EOF" with position unchanged.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/holder/CharArrayHolder.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::util::compression {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(NumberCompressorV2, java::lang::ObjectPtr);
class NumberCompressorV2 : public java::lang::Extends<NumberCompressorV2, java::lang::Object> {
    TOLV_CLASS(NumberCompressorV2, "com.kest.map.tarnel.util.compression.NumberCompressorV2", Default)
public:
    // An instance carries nothing; everything is static.
    NumberCompressorV2() = default;
    NumberCompressorV2(const NumberCompressorV2&) = default;
    ~NumberCompressorV2() override;

    // The value as an unsigned 32-bit number: a negative one takes five bytes, starting 0x8F.
    static void writeInt(const DataBufferPtr& buffer, std::int32_t value);
    static void writeSignedInt(const DataBufferPtr& buffer, std::int32_t value);

    // Higher groups shift out of the 32 bits.
    static std::int32_t readInt(const DataBufferPtr& buffer);
    static std::int32_t readSignedInt(const DataBufferPtr& buffer);
    static std::int64_t readLong(const DataBufferPtr& buffer);
    static std::int64_t readSignedLong(const DataBufferPtr& buffer);
    // Through the runtime's "UTF-8" converter.
    static java::lang::StringPtr readString(const DataBufferPtr& buffer);
    // Decoded by hand into the holder's array, which grows to the byte length when shorter (or
    // is made when the holder has none). A sequence cut by the text's end is skipped like a stray
    // byte; nothing past the text is read.
    static java::lang::StringPtr readString(const DataBufferPtr& buffer, const holder::CharArrayHolderPtr& chars);
    static void skipString(const DataBufferPtr& buffer);
    // One byte at a time through readByte: ends, with "unexpected EOF", at the end of the source.
    static std::int32_t readInt(const io::DataReaderPtr& reader);

    // Undoes the zigzag mapping: an arithmetic shift of the signed value, so that 0x80000000
    // gives -1073741824.
    static std::int32_t unzigzag(std::uint32_t v) {
        const std::int32_t half = static_cast<std::int32_t>(v) >> 1;
        return (v & 1u) == 0 ? half : ~half;
    }
    static std::int64_t unzigzag(std::uint64_t v) {
        const std::int64_t half = static_cast<std::int64_t>(v) >> 1;
        return (v & 1u) == 0 ? half : ~half;
    }

    // The unsigned number at o in b, which holds size bytes; o moves past it. 32-bit
    // accumulators keep the low 32 bits. The same check as the buffer readers, for decoders that
    // walk a buffer's bytes themselves.
    template <class Accumulator = std::uint32_t>
    static Accumulator decodeUnsigned(const std::int8_t* b, std::int32_t size, std::int32_t& o) {
        Accumulator r = 0;
        for (;;) {
            if (o >= size) DataBuffer::throwUnexpectedEOF();
            const auto v = static_cast<std::uint8_t>(b[o++]);
            r = static_cast<Accumulator>(r << 7) | static_cast<Accumulator>(v & 0x7Fu);
            if ((v & 0x80u) == 0) return r;
        }
    }
};

}  // namespace com::kest::map::tarnel::util::compression
