#include "toolkit/util/ResourcesLoadedListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util {

void ResourcesLoadedListener::resourcesLoaded() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(ResourcesLoadedListener)

}  // namespace com::kest::map::tarnel::util
