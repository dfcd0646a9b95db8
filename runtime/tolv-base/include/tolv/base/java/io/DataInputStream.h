#pragma once
// The decoder of length-prefixed modified UTF-8 text, over any DataInput. The class makes no
// instances.
#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/FilterInputStream.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(DataInputStream, FilterInputStreamPtr);
class DataInputStream : public lang::Extends<DataInputStream, FilterInputStream, DataInput> {
    TOLV_CLASS(DataInputStream, "tolv.base.java.io.DataInputStream", None)
public:
    DataInputStream() = delete;
    DataInputStream(const DataInputStream&) = delete;
    ~DataInputStream() override;

    // An unsigned 16-bit big-endian byte count, then that many bytes of modified UTF-8 (the char
    // 0 as C0 80, no four-byte forms). UTFDataFormatException, without message, for malformed
    // bytes and for a character that would pass the count; the bytes read stay consumed. The
    // input's EOFException passes through. NullPointerException for a null input.
    static lang::StringPtr readUTF(const DataInputPtr& in);
};

}  // namespace tolv::base::java::io
