#include "sdf/parser/ParseException.h"

#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::parser {

TOLV_EXCEPTION_SOURCE(ParseException)

ParseException::ParseException(const java::lang::StringPtr& resource, std::int32_t line,
                               const java::lang::StringPtr& text)
    : Extends(resource + u":" + line + u": " + text) {}

}  // namespace com::kest::sdf::parser
