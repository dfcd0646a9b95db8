#pragma once
// The decoded nodes that the tree readers of one file share, in two generations: lookups see the
// previous one, and every node handed out is offered to the current one, which takes at most
// maxSize. A user calls nextGeneration at the start of a batch of queries and clearPrevious at its
// end, so a batch finds the nodes the batch before it used. Takes no lock.
//
// The copy constructor shares both tables.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderNode.h"
#include "toolkit/util/table/IOHashtable.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(SharedNodeCache, java::lang::ObjectPtr);
class SharedNodeCache : public java::lang::Extends<SharedNodeCache, java::lang::Object> {
    TOLV_CLASS(SharedNodeCache, "com.kest.map.tarnel.geo.rtree.reader.SharedNodeCache", None)
public:
    explicit SharedNodeCache(std::int32_t nodes);
    SharedNodeCache(const SharedNodeCache&) = default;
    ~SharedNodeCache() override;

    // Then reset.
    virtual void setMaxSize(std::int32_t n);
    // From the previous generation only.
    virtual SpatialIndexIntReaderNodePtr get(std::int32_t offset);
    // Into the current generation while it has taken fewer than maxSize; a replaced key counts.
    virtual void put(std::int32_t offset, const SpatialIndexIntReaderNodePtr& node);
    // The tables change places; count 0.
    virtual void nextGeneration();
    virtual void clearPrevious();
    virtual std::int32_t getCount();
    // Two new empty tables, count 0.
    virtual void reset();

    std::int32_t maxSize;
    std::int32_t count = 0;
    ::com::kest::map::tarnel::util::table::IOHashtablePtr previous;
    ::com::kest::map::tarnel::util::table::IOHashtablePtr current;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
