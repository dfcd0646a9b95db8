#pragma once
// Where a path text becomes the 0-terminated UTF-8 name that the platform file layer and the C
// streams take. Shared by File and the file streams, so every name passes the same check.
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

// The UTF-8 name, or null for a null text and for a text that no native name can carry: one
// holding U+0000 or an unpaired surrogate, whose UTF-8 copy would stop short of it and so name
// another file. Callers treat null as a file that does not exist.
const char* nativePath(const lang::StringPtr& text);

}  // namespace tolv::base::java::io::detail
