#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION(IOException, lang::Exception, "tolv.base.java.io.IOException", Default, Message);

}  // namespace tolv::base::java::io
