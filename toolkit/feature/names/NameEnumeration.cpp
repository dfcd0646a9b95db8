#include "toolkit/feature/names/NameEnumeration.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::names {

bool NameEnumeration::next(const NamePtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(NameEnumeration)

}  // namespace com::kest::map::tarnel::feature::names
