#include "sdf/util/ArgumentChecks.h"

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NullPointerException.h"

namespace com::kest::sdf::util {

namespace lang = ::tolv::base::java::lang;

void throwNullPointer() { throw lang::NullPointerExceptionPtr(new lang::NullPointerException()); }

void throwIndexOutOfBounds(std::int32_t index) {
    throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(index));
}

}  // namespace com::kest::sdf::util
