#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION(FileNotFoundException, IOException, "tolv.base.java.io.FileNotFoundException", Default, Message);

}  // namespace tolv::base::java::io
