#include "toolkit/util/buffer/ObjectComparator.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::buffer {

std::int32_t ObjectComparator::compare(const java::lang::ObjectPtr&, const java::lang::ObjectPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(ObjectComparator)

}  // namespace com::kest::map::tarnel::util::buffer
