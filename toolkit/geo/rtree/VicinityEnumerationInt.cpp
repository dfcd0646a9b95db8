#include "toolkit/geo/rtree/VicinityEnumerationInt.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

std::int32_t VicinityEnumerationInt::next(const RectanglePtr&, const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityEnumerationInt)

}  // namespace com::kest::map::tarnel::geo::rtree
