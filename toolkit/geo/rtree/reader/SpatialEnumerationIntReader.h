#pragma once
// A window query over a stored r-tree: depth first, the leaf entries in stored order that pass
// the filters (ids when given, query rectangles when given, and the minimum size). An inner entry
// failing a filter drops its subtree unread. Nodes come through the reader's cache; a node that
// cannot be read ends the results.
//
// The copy constructor shares the reader, the filters and the stack: both copies advance together.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/rtree/SpatialEnumerationInt.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReader.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderStackEntry.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(SpatialEnumerationIntReader, java::lang::ObjectPtr);
class SpatialEnumerationIntReader
    : public java::lang::Extends<SpatialEnumerationIntReader, java::lang::Object, SpatialEnumerationInt> {
    TOLV_CLASS(SpatialEnumerationIntReader, "com.kest.map.tarnel.geo.rtree.reader.SpatialEnumerationIntReader", None)
public:
    // Each resets the reader's counters and starts at its root. Rectangles are x1, y1, x2, y2
    // each, corners included; null rectangles or ids filter nothing, empty arrays everything.
    explicit SpatialEnumerationIntReader(const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationIntReader(const java::lang::IntArrayPtr& rectangles, const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationIntReader(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth, std::int32_t minHeight,
                                const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationIntReader(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth, std::int32_t minHeight,
                                const java::lang::LongArrayPtr& ids, const SpatialIndexIntReaderPtr& reader);
    SpatialEnumerationIntReader(const SpatialEnumerationIntReader&) = default;
    ~SpatialEnumerationIntReader() override;

    // The next passing leaf entry, or null; it stays the enumeration's and is reused.
    virtual SpatialIndexIntReaderStackEntryPtr nextEntry(const RectanglePtr& out);
    std::int32_t next(const RectanglePtr& out) override;

    SpatialIndexIntReaderPtr reader;
    java::lang::IntArrayPtr rectangles;
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    java::lang::LongArrayPtr ids;
    ::com::kest::map::tarnel::util::buffer::ObjectBufferPtr stack;

private:
    bool passes(const SpatialIndexIntReaderNode& node, std::int32_t i, std::int32_t offset) const;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
