#include "toolkit/util/locator/FileLocator.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::locator {

java::io::FilePtr FileLocator::getFile(const java::lang::StringPtr&) { java::lang::throwNotImplemented(); }

java::io::FileArrayPtr FileLocator::getFiles(const java::lang::StringPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(FileLocator)

}  // namespace com::kest::map::tarnel::util::locator
