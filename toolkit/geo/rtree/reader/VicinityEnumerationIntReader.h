#pragma once
// A nearest-first query over a stored r-tree: the leaf entries in order of the measure, smallest
// first, through a queue sorted from the largest measure (first) to the smallest (last). Of equal
// measures the one queued later comes out first. Nodes are read past the cache and the counters;
// one that cannot be read ends the results.
//
// The copy constructor shares the reader, the measure and the queue.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/VicinityEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReader.h"
#include "toolkit/geo/rtree/reader/VicinityStackEntry.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(VicinityEnumerationIntReader, java::lang::ObjectPtr);
class VicinityEnumerationIntReader
    : public java::lang::Extends<VicinityEnumerationIntReader, java::lang::Object, VicinityEnumerationInt> {
    TOLV_CLASS(VicinityEnumerationIntReader, "com.kest.map.tarnel.geo.rtree.reader.VicinityEnumerationIntReader", None)
public:
    // Starts at the reader's root.
    VicinityEnumerationIntReader(const VicinityMeasureRectPtr& measure, const SpatialIndexIntReaderPtr& reader);
    VicinityEnumerationIntReader(const VicinityEnumerationIntReader&) = default;
    ~VicinityEnumerationIntReader() override;

    // The leaf entry of the smallest measure, or null; it stays the enumeration's and is reused.
    virtual VicinityStackEntryPtr nextEntry(const RectanglePtr& out,
                                            const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr& distance);
    std::int32_t next(const RectanglePtr& out,
                      const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr& distance) override;

    SpatialIndexIntReaderPtr reader;
    VicinityMeasureRectPtr measure;
    ::com::kest::map::tarnel::util::buffer::ObjectBufferPtr queue;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
