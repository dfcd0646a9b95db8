#pragma once
// The nearest-first query of a data-block index: the leaf entries' blocks in order of the
// measure. A block that cannot be read is logged as "could not read from " and gives -1.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/VicinityEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/reader/VicinityEnumerationIntReader.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(VicinityEnumerationDataBufferReader, VicinityEnumerationIntReaderPtr);
class VicinityEnumerationDataBufferReader
    : public java::lang::Extends<VicinityEnumerationDataBufferReader, VicinityEnumerationIntReader,
                                 VicinityEnumerationDataBuffer> {
    TOLV_CLASS(VicinityEnumerationDataBufferReader,
               "com.kest.map.tarnel.geo.rtree.reader.VicinityEnumerationDataBufferReader", None)
public:
    VicinityEnumerationDataBufferReader(const VicinityMeasureRectPtr& measure, const SpatialIndexIntReaderPtr& reader);
    VicinityEnumerationDataBufferReader(const VicinityEnumerationDataBufferReader&) = default;
    ~VicinityEnumerationDataBufferReader() override;

    using VicinityEnumerationIntReader::next;
    // The block, exactly value bytes at position 0 of buffer, and its file offset; -1 at the end.
    std::int64_t next(const ::com::kest::map::tarnel::util::DataBufferPtr& buffer, const RectanglePtr& out,
                      const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr& distance) override;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
