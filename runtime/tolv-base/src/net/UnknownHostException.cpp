#include "tolv/base/java/net/UnknownHostException.h"

namespace tolv::base::java::net {

TOLV_EXCEPTION_SOURCE(UnknownHostException)

}  // namespace tolv::base::java::net
