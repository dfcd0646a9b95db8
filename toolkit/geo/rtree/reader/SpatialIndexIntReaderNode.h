#pragma once
// One decoded node of a stored r-tree: its entries as five parallel arrays (x2 and y2 already
// summed). Not changed once decoded, so the node cache and any number of queries may hold it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SpatialIndexIntReaderNode, java::lang::ObjectPtr);
class SpatialIndexIntReaderNode : public java::lang::Extends<SpatialIndexIntReaderNode, java::lang::Object> {
    TOLV_CLASS(SpatialIndexIntReaderNode, "com.kest.map.tarnel.geo.rtree.reader.SpatialIndexIntReaderNode", None)
public:
    // Arrays of n entries; n is 0..255.
    explicit SpatialIndexIntReaderNode(std::int32_t n);
    SpatialIndexIntReaderNode(const SpatialIndexIntReaderNode&) = default;
    ~SpatialIndexIntReaderNode() override;

    bool leaf = false;
    std::int32_t count;
    // The file offset of the first byte behind the node.
    std::int32_t dataStart = 0;
    // Where what the node's entries point to ends: dataStart plus their lengths (dataStart for
    // an int index's leaf).
    std::int64_t dataEnd = 0;
    java::lang::IntArrayPtr x1;
    java::lang::IntArrayPtr y1;
    java::lang::IntArrayPtr x2;
    java::lang::IntArrayPtr y2;
    java::lang::IntArrayPtr values;
};

// The target offsets of a node's entries in stored order: the first at dataStart, each next one
// behind the one before. Summed as 32-bit ints: the values of an int index's leaves are free.
class EntryOffsets {
public:
    explicit EntryOffsets(const SpatialIndexIntReaderNode& node) : next_(static_cast<std::uint32_t>(node.dataStart)) {}
    // The offset of the entry of this value; the following one moves behind it.
    std::int32_t take(std::int32_t value) {
        const auto offset = static_cast<std::int32_t>(next_);
        next_ += static_cast<std::uint32_t>(value);
        return offset;
    }

private:
    std::uint32_t next_;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
