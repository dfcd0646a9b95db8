#pragma once
// Only the reference type: handlers name it, nothing makes or throws such an object.
#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(UnsupportedEncodingException, IOExceptionPtr);

}  // namespace tolv::base::java::io
