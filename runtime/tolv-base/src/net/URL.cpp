#include "tolv/base/java/net/URL.h"

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/MalformedURLException.h"

namespace tolv::base::java::net {

// No protocol handler is registered, so no text names a known protocol.
URL::URL(const lang::StringPtr& spec) { throw MalformedURLExceptionPtr(new MalformedURLException(spec)); }

URL::~URL() = default;

}  // namespace tolv::base::java::net
