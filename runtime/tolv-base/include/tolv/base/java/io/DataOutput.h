#pragma once
// Writing typed values as big-endian bytes. Every implementing class provides the operations; the
// interface's own throw "NOT IMPLEMENTED".
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_INTERFACE_PTR(DataOutput);
class DataOutput : public lang::InterfaceExtends<DataOutput> {
    TOLV_INTERFACE(DataOutput, "tolv.base.java.io.DataOutput")
public:
    virtual void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    virtual void write(const lang::ByteArrayPtr& b);
    virtual void write(std::int32_t b);
    virtual void writeBoolean(bool v);
    virtual void writeByte(std::int32_t v);
    virtual void writeShort(std::int32_t v);
    virtual void writeChar(std::int32_t v);
    virtual void writeInt(std::int32_t v);
    virtual void writeLong(std::int64_t v);
    virtual void writeFloat(float v);
    virtual void writeDouble(double v);
    virtual void writeBytes(const lang::StringPtr& s);
    virtual void writeChars(const lang::StringPtr& s);
    virtual void writeUTF(const lang::StringPtr& s);
};

}  // namespace tolv::base::java::io
