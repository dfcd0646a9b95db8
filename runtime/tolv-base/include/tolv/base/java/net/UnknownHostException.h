#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::net {

TOLV_EXCEPTION(UnknownHostException, io::IOException, "tolv.base.java.net.UnknownHostException", Default, Message);

}  // namespace tolv::base::java::net
