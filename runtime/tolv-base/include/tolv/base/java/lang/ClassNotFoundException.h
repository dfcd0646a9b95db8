#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(ClassNotFoundException, Exception, "tolv.base.java.lang.ClassNotFoundException", Default, Message);

}  // namespace tolv::base::java::lang
