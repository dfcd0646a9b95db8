#include "tolv/base/java/net/URLConnection.h"

namespace tolv::base::java::net {

URLConnection::~URLConnection() = default;

TOLV_REGISTER_CLASS_AT_LOAD(URLConnection)

}  // namespace tolv::base::java::net
