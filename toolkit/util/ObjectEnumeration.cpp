#include "toolkit/util/ObjectEnumeration.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util {

java::lang::ObjectPtr ObjectEnumeration::nextElement() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(ObjectEnumeration)

}  // namespace com::kest::map::tarnel::util
