#pragma once
// Reading typed values stored as big-endian bytes. Every implementing class provides the
// operations; the interface's own throw "NOT IMPLEMENTED".
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_INTERFACE_PTR(DataInput);
class DataInput : public lang::InterfaceExtends<DataInput> {
    TOLV_INTERFACE(DataInput, "tolv.base.java.io.DataInput")
public:
    virtual void readFully(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    virtual void readFully(const lang::ByteArrayPtr& b);
    virtual std::int32_t skipBytes(std::int32_t n);
    virtual bool readBoolean();
    virtual std::int8_t readByte();
    virtual std::int32_t readUnsignedByte();
    virtual std::int16_t readShort();
    virtual std::int32_t readUnsignedShort();
    virtual char16_t readChar();
    virtual std::int32_t readInt();
    virtual std::int64_t readLong();
    virtual float readFloat();
    virtual double readDouble();
    virtual lang::StringPtr readLine();
    virtual lang::StringPtr readUTF();
};

}  // namespace tolv::base::java::io
