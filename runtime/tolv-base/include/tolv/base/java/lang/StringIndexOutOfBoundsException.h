#pragma once
#include <cstdint>

#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(StringIndexOutOfBoundsException, IndexOutOfBoundsException, "tolv.base.java.lang.StringIndexOutOfBoundsException", Default, Plain,
        // "String index out of range: " and the index.
        explicit StringIndexOutOfBoundsException(std::int32_t index););

}  // namespace tolv::base::java::lang
