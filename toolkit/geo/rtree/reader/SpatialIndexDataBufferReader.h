#pragma once
// The read-only r-tree of a map file whose leaf entries point to data blocks stored behind their
// leaf node. It answers the data-block queries and keeps the int-index ones, so its leaves' values
// (the block lengths) can also be enumerated. Leaf values are checked like subtree lengths.
//
// The two interfaces name their queries alike with different results: the int-index ones are
// reached through SpatialIndexInt, the data-block ones through SpatialIndexDataBuffer.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/SpatialIndexDataBuffer.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReader.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

// SpatialIndexDataBuffer with its queries renamed, so that a class can implement it beside
// SpatialIndexInt.
class DataBufferIndexQueries : public SpatialIndexDataBuffer {
public:
    VicinityEnumerationDataBufferPtr getVicinityEnumeration(const VicinityMeasureRectPtr& measure) final {
        return dataBufferVicinityEnumeration(measure);
    }
    SpatialEnumerationDataBufferPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth,
                                                          std::int32_t minHeight) final {
        return dataBufferSpatialEnumeration(rectangles, minWidth, minHeight);
    }
    SpatialEnumerationDataBufferPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles) final {
        return dataBufferSpatialEnumeration(rectangles, 0, 0);
    }
    SpatialEnumerationDataBufferPtr getSpatialEnumeration() final {
        return dataBufferSpatialEnumeration(java::lang::IntArrayPtr(), 0, 0);
    }

protected:
    virtual VicinityEnumerationDataBufferPtr dataBufferVicinityEnumeration(const VicinityMeasureRectPtr& measure) = 0;
    virtual SpatialEnumerationDataBufferPtr dataBufferSpatialEnumeration(const java::lang::IntArrayPtr& rectangles,
                                                                         std::int32_t minWidth, std::int32_t minHeight) = 0;
};

TOLV_DECLARE_PTR(SpatialIndexDataBufferReader, SpatialIndexIntReaderPtr);
class SpatialIndexDataBufferReader
    : public java::lang::Extends<SpatialIndexDataBufferReader, SpatialIndexIntReader, DataBufferIndexQueries> {
    TOLV_CLASS(SpatialIndexDataBufferReader, "com.kest.map.tarnel.geo.rtree.reader.SpatialIndexDataBufferReader", Default)
public:
    SpatialIndexDataBufferReader() = default;
    SpatialIndexDataBufferReader(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader, std::int32_t root);
    SpatialIndexDataBufferReader(const SpatialIndexDataBufferReader&) = default;
    ~SpatialIndexDataBufferReader() override;

    // Both interfaces' window queries stay visible beside the id-filtered one; a call of the
    // shared forms through this class is ambiguous, so they are called through an interface.
    using SpatialIndexIntReader::getSpatialEnumeration;
    using DataBufferIndexQueries::getSpatialEnumeration;
    // The window query with an id filter: only blocks holding one of the ids (file offsets).
    virtual SpatialEnumerationDataBufferPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles,
                                                                  std::int32_t minWidth, std::int32_t minHeight,
                                                                  const java::lang::LongArrayPtr& ids);

    using SpatialIndexIntReader::insert;
    // Error "cannot modify read-only spatial index".
    void insert(const RectanglePtr& rectangle, const ::com::kest::map::tarnel::util::DataBufferPtr& block) override;

protected:
    bool leafValuesAreLengths() const override;
    VicinityEnumerationDataBufferPtr dataBufferVicinityEnumeration(const VicinityMeasureRectPtr& measure) override;
    SpatialEnumerationDataBufferPtr dataBufferSpatialEnumeration(const java::lang::IntArrayPtr& rectangles,
                                                                 std::int32_t minWidth, std::int32_t minHeight) override;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
