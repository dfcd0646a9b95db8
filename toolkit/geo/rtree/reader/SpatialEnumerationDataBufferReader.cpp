#include "toolkit/geo/rtree/reader/SpatialEnumerationDataBufferReader.h"

#include "toolkit/geo/rtree/reader/ReadFailure.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;

SpatialEnumerationDataBufferReader::SpatialEnumerationDataBufferReader(const SpatialIndexIntReaderPtr& r)
    : Extends(r) {}

SpatialEnumerationDataBufferReader::SpatialEnumerationDataBufferReader(const lang::IntArrayPtr& rects,
                                                                       const SpatialIndexIntReaderPtr& r)
    : Extends(rects, r) {}

SpatialEnumerationDataBufferReader::SpatialEnumerationDataBufferReader(const lang::IntArrayPtr& rects,
                                                                       std::int32_t width, std::int32_t height,
                                                                       const SpatialIndexIntReaderPtr& r)
    : Extends(rects, width, height, r) {}

SpatialEnumerationDataBufferReader::SpatialEnumerationDataBufferReader(const lang::IntArrayPtr& rects,
                                                                       std::int32_t width, std::int32_t height,
                                                                       const lang::LongArrayPtr& wanted,
                                                                       const SpatialIndexIntReaderPtr& r)
    : Extends(rects, width, height, wanted, r) {}

SpatialEnumerationDataBufferReader::~SpatialEnumerationDataBufferReader() = default;

std::int64_t SpatialEnumerationDataBufferReader::next(const ::com::kest::map::tarnel::util::DataBufferPtr& buffer,
                                                      const RectanglePtr& out) {
    return nextDataBlock(reader->dataReader, buffer, [this, &out] { return nextEntry(out); });
}

TOLV_REGISTER_CLASS_AT_LOAD(SpatialEnumerationDataBufferReader)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
