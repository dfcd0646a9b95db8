#pragma once
// The read-only r-tree of a map file, decoded node by node from the file's DataReader and kept
// in the node cache that the readers of one file share. Its leaf entries carry int values.
//
// Stored node: R (varint, the bytes that follow it), a leaf byte (1: leaf), a count byte, and
// count entries of five varints x1, y1, w, h, value. Behind the node lie its children's subtrees
// (or a data-block index's leaf blocks), in entry order without gaps; an inner entry's value is
// its subtree's byte length.
//
// A node the file does not hold whole, or whose lengths point outside the file, is logged as
// "failed to read from " and not handed out. Takes no lock: one thread at a time.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/SpatialIndexInt.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderNode.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(SpatialIndexIntReader, java::lang::ObjectPtr);
class SpatialIndexIntReader : public java::lang::Extends<SpatialIndexIntReader, java::lang::Object, SpatialIndexInt> {
    TOLV_CLASS(SpatialIndexIntReader, "com.kest.map.tarnel.geo.rtree.reader.SpatialIndexIntReader", Default)
public:
    // The longest node: leaf and count bytes and 255 entries of five 5-byte varints.
    static constexpr std::int32_t MAX_NODE_LENGTH = 6377;

    // No reader, root offset 0, no cache.
    SpatialIndexIntReader() = default;
    SpatialIndexIntReader(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader, std::int32_t root);
    // Shares the reader and the cache.
    SpatialIndexIntReader(const SpatialIndexIntReader&) = default;
    ~SpatialIndexIntReader() override;

    virtual void setNodeCache(const SharedNodeCachePtr& cache);
    virtual void open(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader, std::int32_t root);
    virtual ::com::kest::map::tarnel::util::io::DataReaderPtr getDataReader();
    virtual std::int32_t getRequestCount();
    virtual std::int32_t getCacheHitCount();
    // From the file, past the cache and the counters; null when it cannot be read.
    virtual SpatialIndexIntReaderNodePtr readNode(std::int32_t offset);
    // Through the cache, counted; null when it cannot be read.
    virtual SpatialIndexIntReaderNodePtr getNode(std::int32_t offset);
    virtual void resetCounters();
    virtual std::int32_t getRootOffset();

    // Error "cannot modify read-only spatial index".
    void insert(const RectanglePtr& rectangle, std::int32_t value) override;
    VicinityEnumerationIntPtr getVicinityEnumeration(const VicinityMeasureRectPtr& measure) override;
    SpatialEnumerationIntPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth,
                                                   std::int32_t minHeight) override;
    SpatialEnumerationIntPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles) override;
    SpatialEnumerationIntPtr getSpatialEnumeration() override;

    ::com::kest::map::tarnel::util::io::DataReaderPtr dataReader;
    std::int32_t rootOffset = 0;
    SharedNodeCachePtr nodeCache;
    std::int32_t requestCount = 0;
    std::int32_t cacheHitCount = 0;

protected:
    [[noreturn]] static void throwReadOnly();
    // Whether leaf values are lengths of blocks behind the leaf, checked like subtree lengths.
    virtual bool leafValuesAreLengths() const;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
