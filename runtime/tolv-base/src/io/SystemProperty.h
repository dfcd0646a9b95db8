#pragma once
// The system properties the I/O classes read. Until the runtime's property table exists this
// answers the three keys the runtime sets ("file.separator", "line.separator" and "user.dir",
// the working directory read on each call) and null for any other key.
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

lang::StringPtr systemProperty(const char* key);

}  // namespace tolv::base::java::io::detail
