#pragma once
// The system properties the I/O classes read, from the runtime's property table.
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

lang::StringPtr systemProperty(const char* key);

}  // namespace tolv::base::java::io::detail
