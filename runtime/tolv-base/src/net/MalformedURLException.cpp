#include "tolv/base/java/net/MalformedURLException.h"

namespace tolv::base::java::net {

TOLV_EXCEPTION_SOURCE(MalformedURLException)

}  // namespace tolv::base::java::net
