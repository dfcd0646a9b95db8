#include "toolkit/util/locator/ResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_REGISTER_CLASS_AT_LOAD(ResourceLocator)

}  // namespace com::kest::map::tarnel::util::locator
