#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"

#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(ArrayIndexOutOfBoundsException)

ArrayIndexOutOfBoundsException::ArrayIndexOutOfBoundsException(std::int32_t index)
    : Extends("Array index out of range: " + String::valueOf(index)) {}

}  // namespace tolv::base::java::lang
