#include "toolkit/geo/rtree/reader/SpatialEnumerationIntReader.h"

#include "toolkit/geo/rtree/reader/ReadFailure.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::ObjectBuffer;

SpatialEnumerationIntReader::SpatialEnumerationIntReader(const SpatialIndexIntReaderPtr& r)
    : SpatialEnumerationIntReader(lang::IntArrayPtr(), 0, 0, lang::LongArrayPtr(), r) {}

SpatialEnumerationIntReader::SpatialEnumerationIntReader(const lang::IntArrayPtr& rects, const SpatialIndexIntReaderPtr& r)
    : SpatialEnumerationIntReader(rects, 0, 0, lang::LongArrayPtr(), r) {}

SpatialEnumerationIntReader::SpatialEnumerationIntReader(const lang::IntArrayPtr& rects, std::int32_t width,
                                                         std::int32_t height, const SpatialIndexIntReaderPtr& r)
    : SpatialEnumerationIntReader(rects, width, height, lang::LongArrayPtr(), r) {}

SpatialEnumerationIntReader::SpatialEnumerationIntReader(const lang::IntArrayPtr& rects, std::int32_t width,
                                                         std::int32_t height, const lang::LongArrayPtr& wanted,
                                                         const SpatialIndexIntReaderPtr& r)
    : reader(r), rectangles(rects), minWidth(width), minHeight(height), ids(wanted), stack(new ObjectBuffer()) {
    reader->resetCounters();
    const SpatialIndexIntReaderStackEntryPtr root(new SpatialIndexIntReaderStackEntry());
    root->offset = reader->rootOffset;
    stack->add(root);
}

SpatialEnumerationIntReader::~SpatialEnumerationIntReader() = default;

bool SpatialEnumerationIntReader::passes(const SpatialIndexIntReaderNode& node, std::int32_t i,
                                         std::int32_t offset) const {
    const std::int32_t x1 = node.x1->data[i];
    const std::int32_t y1 = node.y1->data[i];
    const std::int32_t x2 = node.x2->data[i];
    const std::int32_t y2 = node.y2->data[i];
    if (!ids.isNull()) {
        const std::int64_t from = offset;
        const std::int64_t to =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) + static_cast<std::uint32_t>(node.values->data[i]));
        bool found = false;
        for (std::int32_t k = 0; k < ids->length && !found; ++k) {
            found = from <= ids->data[k] && ids->data[k] < to;
        }
        if (!found) return false;
    }
    if (!rectangles.isNull()) {
        const std::int32_t* q = rectangles->data;
        bool touches = false;
        for (std::int32_t k = 0; k + 3 < rectangles->length && !touches; k += 4) {
            touches = q[k] <= x2 && q[k + 1] <= y2 && q[k + 2] >= x1 && q[k + 3] >= y1;
        }
        if (!touches) return false;
    }
    // Differences of 32-bit ints, as the file's coordinates wrap.
    const auto width = static_cast<std::int32_t>(static_cast<std::uint32_t>(x2) - static_cast<std::uint32_t>(x1));
    const auto height = static_cast<std::int32_t>(static_cast<std::uint32_t>(y2) - static_cast<std::uint32_t>(y1));
    return width >= minWidth || height >= minHeight;
}

SpatialIndexIntReaderStackEntryPtr SpatialEnumerationIntReader::nextEntry(const RectanglePtr& out) {
    ObjectBuffer& s = *stack;
    while (s.size > 0) {
        // The stack holds only entries, and a popped one stays in its place, so the walk reads
        // them through the raw pointers without counting each use.
        SpatialIndexIntReaderStackEntry& e = *static_cast<SpatialIndexIntReaderStackEntry*>(s.array->data[s.size - 1].get());
        --s.size;
        if (e.leaf) {
            e.copyRectangle(out);
            return SpatialIndexIntReaderStackEntryPtr(&e);
        }
        const SpatialIndexIntReaderNodePtr node = reader->getNode(e.offset);
        if (node.isNull()) return SpatialIndexIntReaderStackEntryPtr();
        const SpatialIndexIntReaderNode& n = *node;
        if (!liesInEntry(reader->dataReader, n, e)) return SpatialIndexIntReaderStackEntryPtr();
        const std::int32_t start = s.size;
        s.ensureCapacity(start + n.count);
        EntryOffsets offsets(n);
        for (std::int32_t i = 0; i < n.count; ++i) {
            const std::int32_t offset = offsets.take(n.values->data[i]);
            if (!passes(n, i, offset)) continue;
            lang::ObjectPtr& slot = s.array->data[s.size];
            // The object a pop left at this place is used again.
            if (slot.isNull()) slot = new SpatialIndexIntReaderStackEntry();
            static_cast<SpatialIndexIntReaderStackEntry*>(slot.get())->setEntry(n, i, offset);
            ++s.size;
        }
        // The node's first passing entry on top.
        for (std::int32_t lo = start, hi = s.size - 1; lo < hi; ++lo, --hi) std::swap(s.array->data[lo], s.array->data[hi]);
    }
    return SpatialIndexIntReaderStackEntryPtr();
}

std::int32_t SpatialEnumerationIntReader::next(const RectanglePtr& out) {
    const SpatialIndexIntReaderStackEntryPtr e = nextEntry(out);
    return e.isNull() ? END : e->value;
}

TOLV_REGISTER_CLASS_AT_LOAD(SpatialEnumerationIntReader)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
