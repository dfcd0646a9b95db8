#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION(UTFDataFormatException, IOException, "tolv.base.java.io.UTFDataFormatException", Default, Plain);

}  // namespace tolv::base::java::io
