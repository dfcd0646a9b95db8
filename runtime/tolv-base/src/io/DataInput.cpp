#include "tolv/base/java/io/DataInput.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::io {

using lang::throwNotImplemented;

void DataInput::readFully(const lang::ByteArrayPtr&, std::int32_t, std::int32_t) { throwNotImplemented(); }
void DataInput::readFully(const lang::ByteArrayPtr&) { throwNotImplemented(); }
std::int32_t DataInput::skipBytes(std::int32_t) { throwNotImplemented(); }
bool DataInput::readBoolean() { throwNotImplemented(); }
std::int8_t DataInput::readByte() { throwNotImplemented(); }
std::int32_t DataInput::readUnsignedByte() { throwNotImplemented(); }
std::int16_t DataInput::readShort() { throwNotImplemented(); }
std::int32_t DataInput::readUnsignedShort() { throwNotImplemented(); }
char16_t DataInput::readChar() { throwNotImplemented(); }
std::int32_t DataInput::readInt() { throwNotImplemented(); }
std::int64_t DataInput::readLong() { throwNotImplemented(); }
float DataInput::readFloat() { throwNotImplemented(); }
double DataInput::readDouble() { throwNotImplemented(); }
lang::StringPtr DataInput::readLine() { throwNotImplemented(); }
lang::StringPtr DataInput::readUTF() { throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(DataInput)

}  // namespace tolv::base::java::io
