#include "tolv/base/java/io/ConversionBufferFullException.h"

namespace tolv::base::java::io {

ConversionBufferFullException::~ConversionBufferFullException() = default;

TOLV_REGISTER_CLASS_AT_LOAD(ConversionBufferFullException)

}  // namespace tolv::base::java::io
