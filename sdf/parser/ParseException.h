#pragma once
// The exception of every syntax error in configuration text: resource + ":" + line + ": " + text.
#include <cstdint>

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/ExceptionFamily.h"

namespace com::kest::sdf::parser {

namespace java = ::tolv::base::java;

TOLV_EXCEPTION(ParseException, java::lang::Exception, "com.kest.sdf.parser.ParseException", None, Custom,
               ParseException(const java::lang::StringPtr& resource, std::int32_t line,
                              const java::lang::StringPtr& text););

}  // namespace com::kest::sdf::parser
