#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_REGISTER_CLASS_AT_LOAD(StreamLocator)

}  // namespace com::kest::map::tarnel::util::locator
