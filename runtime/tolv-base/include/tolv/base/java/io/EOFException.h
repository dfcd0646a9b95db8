#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION(EOFException, IOException, "tolv.base.java.io.EOFException", Default, Plain);

}  // namespace tolv::base::java::io
