#include "toolkit/util/locator/URLLocator.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::locator {

java::net::URLPtr URLLocator::getURL(const java::lang::StringPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(URLLocator)

}  // namespace com::kest::map::tarnel::util::locator
