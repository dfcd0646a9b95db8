#pragma once
// Encoding names as the character converters hand them to the iconv wrapper.
#include <string_view>

#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

// The UTF-8 text of the name, valid while the name lives; a name holding a zero unit comes out as
// one the wrapper refuses.
std::string_view converterName(const lang::StringPtr& name);

}  // namespace tolv::base::java::io::detail
