#include "tolv/base/java/util/MissingResourceException.h"

namespace tolv::base::java::util {

TOLV_EXCEPTION_SOURCE(MissingResourceException)

}  // namespace tolv::base::java::util

namespace tolv::base::java::util {

MissingResourceException::MissingResourceException(const lang::StringPtr& message, const lang::StringPtr& className,
                                                   const lang::StringPtr& key)
    : Extends(message), className_(className), key_(key) {}

}  // namespace tolv::base::java::util
