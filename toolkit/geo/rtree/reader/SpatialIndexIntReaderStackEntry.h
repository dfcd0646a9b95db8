#pragma once
// One pending entry of a tree walk: its rectangle, its value (subtree length, block length or int
// value), the file offset of what it points to, and whether it is a leaf entry.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderNode.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(SpatialIndexIntReaderStackEntry, java::lang::ObjectPtr);
class SpatialIndexIntReaderStackEntry : public java::lang::Extends<SpatialIndexIntReaderStackEntry, java::lang::Object> {
    TOLV_CLASS(SpatialIndexIntReaderStackEntry, "com.kest.map.tarnel.geo.rtree.reader.SpatialIndexIntReaderStackEntry",
               Default)
public:
    SpatialIndexIntReaderStackEntry() = default;
    SpatialIndexIntReaderStackEntry(const SpatialIndexIntReaderStackEntry&) = default;
    ~SpatialIndexIntReaderStackEntry() override;

    // Entry i of node, whose target lies at entryOffset.
    void setEntry(const SpatialIndexIntReaderNode& node, std::int32_t i, std::int32_t entryOffset) {
        x1 = node.x1->data[i];
        y1 = node.y1->data[i];
        x2 = node.x2->data[i];
        y2 = node.y2->data[i];
        value = node.values->data[i];
        offset = entryOffset;
        leaf = node.leaf;
    }
    // The rectangle into out; nothing for null.
    void copyRectangle(const RectanglePtr& out) const {
        if (out.isNull()) return;
        Rectangle& r = *out;
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
    }

    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    std::int32_t value = 0;
    std::int32_t offset = 0;
    bool leaf = false;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
