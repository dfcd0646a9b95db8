#include "tolv/base/java/io/DataOutput.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::io {

using lang::throwNotImplemented;

void DataOutput::write(const lang::ByteArrayPtr&, std::int32_t, std::int32_t) { throwNotImplemented(); }
void DataOutput::write(const lang::ByteArrayPtr&) { throwNotImplemented(); }
void DataOutput::write(std::int32_t) { throwNotImplemented(); }
void DataOutput::writeBoolean(bool) { throwNotImplemented(); }
void DataOutput::writeByte(std::int32_t) { throwNotImplemented(); }
void DataOutput::writeShort(std::int32_t) { throwNotImplemented(); }
void DataOutput::writeChar(std::int32_t) { throwNotImplemented(); }
void DataOutput::writeInt(std::int32_t) { throwNotImplemented(); }
void DataOutput::writeLong(std::int64_t) { throwNotImplemented(); }
void DataOutput::writeFloat(float) { throwNotImplemented(); }
void DataOutput::writeDouble(double) { throwNotImplemented(); }
void DataOutput::writeBytes(const lang::StringPtr&) { throwNotImplemented(); }
void DataOutput::writeChars(const lang::StringPtr&) { throwNotImplemented(); }
void DataOutput::writeUTF(const lang::StringPtr&) { throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(DataOutput)

}  // namespace tolv::base::java::io
