#include "toolkit/util/ObjectFilter.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util {

bool ObjectFilter::accept(const java::lang::ObjectPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(ObjectFilter)

}  // namespace com::kest::map::tarnel::util
