#pragma once
// The window query of a data-block index: the passing leaf entries' blocks, loaded one at a time.
// A block that cannot be read is logged as "could not read from " and ends the results with -1.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/SpatialEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/reader/SpatialEnumerationIntReader.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(SpatialEnumerationDataBufferReader, SpatialEnumerationIntReaderPtr);
class SpatialEnumerationDataBufferReader
    : public java::lang::Extends<SpatialEnumerationDataBufferReader, SpatialEnumerationIntReader,
                                 SpatialEnumerationDataBuffer> {
    TOLV_CLASS(SpatialEnumerationDataBufferReader, "com.kest.map.tarnel.geo.rtree.reader.SpatialEnumerationDataBufferReader",
               None)
public:
    // As the int enumeration's.
    explicit SpatialEnumerationDataBufferReader(const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationDataBufferReader(const java::lang::IntArrayPtr& rectangles, const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationDataBufferReader(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth,
                                       std::int32_t minHeight, const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationDataBufferReader(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth,
                                       std::int32_t minHeight, const java::lang::LongArrayPtr& ids,
                                       const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationDataBufferReader(const SpatialEnumerationDataBufferReader&) = default;
    ~SpatialEnumerationDataBufferReader() override;

    using SpatialEnumerationIntReader::next;
    // The block, exactly value bytes at position 0 of buffer, and its file offset; -1 at the end.
    std::int64_t next(const ::com::kest::map::tarnel::util::DataBufferPtr& buffer, const RectanglePtr& out) override;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
