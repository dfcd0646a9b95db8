#include "toolkit/geo/rtree/reader/VicinityEnumerationDataBufferReader.h"

#include "toolkit/geo/rtree/reader/ReadFailure.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

VicinityEnumerationDataBufferReader::VicinityEnumerationDataBufferReader(const VicinityMeasureRectPtr& m,
                                                                         const SpatialIndexIntReaderPtr& r)
    : Extends(m, r) {}

VicinityEnumerationDataBufferReader::~VicinityEnumerationDataBufferReader() = default;

std::int64_t VicinityEnumerationDataBufferReader::next(const ::com::kest::map::tarnel::util::DataBufferPtr& buffer,
                                                       const RectanglePtr& out,
                                                       const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr& distance) {
    return nextDataBlock(reader->dataReader, buffer, [this, &out, &distance] { return nextEntry(out, distance); });
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityEnumerationDataBufferReader)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
