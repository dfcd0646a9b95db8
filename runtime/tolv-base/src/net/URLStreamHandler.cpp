#include "tolv/base/java/net/URLStreamHandler.h"

namespace tolv::base::java::net {

URLStreamHandler::~URLStreamHandler() = default;

TOLV_REGISTER_CLASS_AT_LOAD(URLStreamHandler)

}  // namespace tolv::base::java::net
