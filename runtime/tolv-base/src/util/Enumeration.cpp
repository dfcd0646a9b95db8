#include "tolv/base/java/util/Enumeration.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::util {

bool Enumeration::hasMoreElements() { lang::throwNotImplemented(); }

lang::ObjectPtr Enumeration::nextElement() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Enumeration)

}  // namespace tolv::base::java::util
