#include "tolv/base/java/net/URLStreamHandlerFactory.h"

namespace tolv::base::java::net {

TOLV_REGISTER_CLASS_AT_LOAD(URLStreamHandlerFactory)

}  // namespace tolv::base::java::net
