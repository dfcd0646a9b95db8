#include "tolv/base/java/io/DataInputStream.h"

#include "ArrayRange.h"
#include "tolv/base/java/io/UTFDataFormatException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::CharArray;
using lang::CharArrayPtr;
using lang::StringPtr;

namespace {

[[noreturn]] void throwMalformed() { throw UTFDataFormatExceptionPtr(new UTFDataFormatException()); }

bool isContinuation(std::int32_t c) { return (c & 0xC0) == 0x80; }

}  // namespace

DataInputStream::~DataInputStream() = default;

StringPtr DataInputStream::readUTF(const DataInputPtr& in) {
    detail::requireNonNull(in.objectPtr());
    const std::int32_t utflen = in->readUnsignedShort();
    const CharArrayPtr chars(new CharArray(utflen));
    std::int32_t count = 0;
    std::int32_t made = 0;
    while (count < utflen) {
        const std::int32_t c = in->readUnsignedByte();
        switch (c >> 4) {
            case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
                count += 1;
                chars->data[made++] = static_cast<char16_t>(c);
                break;
            case 12: case 13: {
                count += 2;
                // The count is tested before the second byte is read.
                if (count > utflen) throwMalformed();
                const std::int32_t c2 = in->readUnsignedByte();
                if (!isContinuation(c2)) throwMalformed();
                chars->data[made++] = static_cast<char16_t>(((c & 0x1F) << 6) | (c2 & 0x3F));
                break;
            }
            case 14: {
                count += 3;
                if (count > utflen) throwMalformed();
                // Both further bytes are read before either is tested.
                const std::int32_t c2 = in->readUnsignedByte();
                const std::int32_t c3 = in->readUnsignedByte();
                if (!isContinuation(c2) || !isContinuation(c3)) throwMalformed();
                chars->data[made++] = static_cast<char16_t>(((c & 0x0F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F));
                break;
            }
            default:
                // 10xxxxxx out of place, or 1111xxxx.
                throwMalformed();
        }
    }
    return StringPtr(new lang::String(chars, 0, made));
}

TOLV_REGISTER_CLASS_AT_LOAD(DataInputStream)

}  // namespace tolv::base::java::io
