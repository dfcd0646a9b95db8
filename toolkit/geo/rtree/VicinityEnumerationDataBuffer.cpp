#include "toolkit/geo/rtree/VicinityEnumerationDataBuffer.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

std::int64_t VicinityEnumerationDataBuffer::next(const ::com::kest::map::tarnel::util::DataBufferPtr&, const RectanglePtr&,
                                                 const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityEnumerationDataBuffer)

}  // namespace com::kest::map::tarnel::geo::rtree
