#include "toolkit/util/compression/NumberCompressorV2.h"

#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::util::compression {

namespace lang = java::lang;

namespace {

template <class Accumulator>
Accumulator readGroups(DataBuffer& b) {
    b.require(0);
    std::int32_t o = b.position;
    const Accumulator r = NumberCompressorV2::decodeUnsigned<Accumulator>(b.data.isNull() ? nullptr : b.data->data, b.size, o);
    b.position = o;
    return r;
}

// The text's byte length, checked against what the buffer holds behind it; position moves past
// the length only.
std::int32_t textLength(DataBuffer& b) {
    const std::int32_t start = b.position;
    const std::uint32_t n = readGroups<std::uint32_t>(b);
    if (n > static_cast<std::uint32_t>(b.size - b.position)) {
        b.position = start;
        DataBuffer::throwUnexpectedEOF();
    }
    return static_cast<std::int32_t>(n);
}

}  // namespace

NumberCompressorV2::~NumberCompressorV2() = default;

void NumberCompressorV2::writeInt(const DataBufferPtr& buffer, std::int32_t value) {
    DataBuffer& b = *buffer;
    const auto v = static_cast<std::uint32_t>(value);
    std::int32_t k = 0;
    for (std::uint32_t t = v >> 7; t != 0; t >>= 7) k += 7;
    for (; k > 0; k -= 7) b.writeByte(static_cast<std::int32_t>(((v >> k) & 0x7Fu) | 0x80u));
    b.writeByte(static_cast<std::int32_t>(v & 0x7Fu));
}

void NumberCompressorV2::writeSignedInt(const DataBufferPtr& buffer, std::int32_t value) {
    const std::uint32_t mapped = static_cast<std::uint32_t>(value) << 1 ^ static_cast<std::uint32_t>(value >> 31);
    writeInt(buffer, static_cast<std::int32_t>(mapped));
}

std::int32_t NumberCompressorV2::readInt(const DataBufferPtr& buffer) {
    return static_cast<std::int32_t>(readGroups<std::uint32_t>(*buffer));
}

std::int32_t NumberCompressorV2::readSignedInt(const DataBufferPtr& buffer) {
    return unzigzag(readGroups<std::uint32_t>(*buffer));
}

std::int64_t NumberCompressorV2::readLong(const DataBufferPtr& buffer) {
    return static_cast<std::int64_t>(readGroups<std::uint64_t>(*buffer));
}

std::int64_t NumberCompressorV2::readSignedLong(const DataBufferPtr& buffer) {
    return unzigzag(readGroups<std::uint64_t>(*buffer));
}

lang::StringPtr NumberCompressorV2::readString(const DataBufferPtr& buffer) {
    DataBuffer& b = *buffer;
    const std::int32_t start = b.position;
    const std::int32_t n = textLength(b);
    if (n == 0) return lang::StringPtr(new lang::String());
    lang::StringPtr text;
    try {
        text = new lang::String(b.data, b.position, n, lang::String::fromUTF8("UTF-8"));
    } catch (...) {
        b.position = start;
        throw;
    }
    b.position += n;
    return text;
}

lang::StringPtr NumberCompressorV2::readString(const DataBufferPtr& buffer, const holder::CharArrayHolderPtr& chars) {
    DataBuffer& b = *buffer;
    holder::CharArrayHolder& holder = *chars;
    const std::int32_t start = b.position;
    const std::int32_t n = textLength(b);
    if (holder.value.isNull() || holder.value->length < n) {
        try {
            holder.value = new lang::CharArray(n);
        } catch (...) {
            b.position = start;
            throw;
        }
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(n > 0 ? b.data->data : nullptr);
    char16_t* out = holder.value->data;
    std::int32_t o = b.position;
    const std::int32_t end = o + n;
    std::int32_t count = 0;
    while (o < end) {
        const std::uint32_t c = bytes[o];
        const std::int32_t left = end - o;
        if ((c & 0x80u) == 0) {
            out[count++] = static_cast<char16_t>(c);
            o += 1;
        } else if ((c & 0xE0u) == 0xC0u && left >= 2) {
            out[count++] = static_cast<char16_t>((c & 0x1Fu) << 6 | (bytes[o + 1] & 0x3Fu));
            o += 2;
        } else if ((c & 0xF0u) == 0xE0u && left >= 3) {
            out[count++] = static_cast<char16_t>((c & 0x0Fu) << 12 | (bytes[o + 1] & 0x3Fu) << 6 | (bytes[o + 2] & 0x3Fu));
            o += 3;
        } else if ((c & 0xF8u) == 0xF0u && left >= 4) {
            // Only the low 16 bits of the code point; no surrogate pair.
            out[count++] =
                static_cast<char16_t>((bytes[o + 1] & 0x0Fu) << 12 | (bytes[o + 2] & 0x3Fu) << 6 | (bytes[o + 3] & 0x3Fu));
            o += 4;
        } else {
            // A stray continuation byte, 0xF8..0xFF, or a sequence cut by the text's end.
            o += 1;
        }
    }
    lang::StringPtr text(new lang::String(holder.value, 0, count));
    b.position = end;
    return text;
}

void NumberCompressorV2::skipString(const DataBufferPtr& buffer) {
    DataBuffer& b = *buffer;
    const std::int32_t n = textLength(b);
    b.position += n;
}

std::int32_t NumberCompressorV2::readInt(const io::DataReaderPtr& reader) {
    io::DataReader& r = *reader;
    std::uint32_t v = 0;
    for (;;) {
        const auto c = static_cast<std::uint32_t>(r.readByte());
        v = v << 7 | (c & 0x7Fu);
        if ((c & 0x80u) == 0) return static_cast<std::int32_t>(v);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(NumberCompressorV2)

}  // namespace com::kest::map::tarnel::util::compression
