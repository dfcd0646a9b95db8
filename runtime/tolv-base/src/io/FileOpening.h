#pragma once
// What the file streams share when they open a name.
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

// The UTF-8 name without a leading "file://" and then without a leading "file:".
const char* withoutFilePrefixes(const char* name);

// The UTF-8 text of a name, or null for a null name.
const char* utf8Of(const lang::StringPtr& name);

}  // namespace tolv::base::java::io::detail
