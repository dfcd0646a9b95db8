#pragma once
#include <cstdint>

#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(ArrayIndexOutOfBoundsException, IndexOutOfBoundsException, "tolv.base.java.lang.ArrayIndexOutOfBoundsException", Default, Message,
        // "Array index out of range: " and the index.
        explicit ArrayIndexOutOfBoundsException(std::int32_t index););

}  // namespace tolv::base::java::lang
