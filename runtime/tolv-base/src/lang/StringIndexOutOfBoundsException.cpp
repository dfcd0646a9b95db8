#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"

#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(StringIndexOutOfBoundsException)

StringIndexOutOfBoundsException::StringIndexOutOfBoundsException(std::int32_t index)
    : Extends("String index out of range: " + String::valueOf(index)) {}

}  // namespace tolv::base::java::lang
