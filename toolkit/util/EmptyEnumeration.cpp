#include "toolkit/util/EmptyEnumeration.h"

namespace com::kest::map::tarnel::util {

EmptyEnumeration::~EmptyEnumeration() = default;

bool EmptyEnumeration::hasMoreElements() { return false; }

java::lang::ObjectPtr EmptyEnumeration::nextElement() { return java::lang::ObjectPtr(); }

TOLV_REGISTER_CLASS_AT_LOAD(EmptyEnumeration)

}  // namespace com::kest::map::tarnel::util
