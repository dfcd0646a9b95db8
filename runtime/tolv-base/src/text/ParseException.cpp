#include "tolv/base/java/text/ParseException.h"

namespace tolv::base::java::text {

TOLV_EXCEPTION_SOURCE(ParseException)

}  // namespace tolv::base::java::text

namespace tolv::base::java::text {

ParseException::ParseException(const lang::StringPtr& message, std::int32_t errorOffset)
    : Extends(message), errorOffset_(errorOffset) {}

}  // namespace tolv::base::java::text
