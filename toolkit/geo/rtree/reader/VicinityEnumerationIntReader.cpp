#include "toolkit/geo/rtree/reader/VicinityEnumerationIntReader.h"

#include "toolkit/geo/rtree/SpatialEnumerationInt.h"
#include "toolkit/geo/rtree/reader/ReadFailure.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::ObjectBuffer;
using ::com::kest::map::tarnel::util::holder::DoubleHolderPtr;

VicinityEnumerationIntReader::VicinityEnumerationIntReader(const VicinityMeasureRectPtr& m,
                                                           const SpatialIndexIntReaderPtr& r)
    : reader(r), measure(m), queue(new ObjectBuffer()) {
    const VicinityStackEntryPtr root(new VicinityStackEntry());
    root->offset = reader->rootOffset;
    queue->add(root);
}

VicinityEnumerationIntReader::~VicinityEnumerationIntReader() = default;

VicinityStackEntryPtr VicinityEnumerationIntReader::nextEntry(const RectanglePtr& out, const DoubleHolderPtr& distance) {
    ObjectBuffer& q = *queue;
    while (q.size > 0) {
        // The queue holds only entries, and a removed one stays just above the top, so the walk
        // reads them through the raw pointers without counting each use.
        VicinityStackEntry& e = *static_cast<VicinityStackEntry*>(q.array->data[q.size - 1].get());
        --q.size;
        if (e.leaf) {
            e.copyRectangle(out);
            if (!distance.isNull()) distance->value = e.distance;
            return VicinityStackEntryPtr(&e);
        }
        const SpatialIndexIntReaderNodePtr node = reader->readNode(e.offset);
        if (node.isNull()) return VicinityStackEntryPtr();
        const SpatialIndexIntReaderNode& n = *node;
        if (!liesInEntry(reader->dataReader, n, e)) return VicinityStackEntryPtr();
        q.ensureCapacity(q.size + n.count);
        lang::ObjectPtr* slots = q.array->data;
        EntryOffsets offsets(n);
        for (std::int32_t i = 0; i < n.count; ++i) {
            // The object a removal left just above the top is used again.
            lang::ObjectPtr entry = std::move(slots[q.size]);
            if (entry.isNull()) entry = new VicinityStackEntry();
            VicinityStackEntry& v = *static_cast<VicinityStackEntry*>(entry.get());
            v.setEntry(n, i, offsets.take(n.values->data[i]));
            v.distance = measure->distance(v.x1, v.y1, v.x2, v.y2);
            // From the top down past every smaller measure; it stays above equal ones.
            std::int32_t at = q.size;
            while (at > 0 && static_cast<const VicinityStackEntry*>(slots[at - 1].get())->distance < v.distance) {
                slots[at] = std::move(slots[at - 1]);
                --at;
            }
            slots[at] = std::move(entry);
            ++q.size;
        }
    }
    return VicinityStackEntryPtr();
}

std::int32_t VicinityEnumerationIntReader::next(const RectanglePtr& out, const DoubleHolderPtr& distance) {
    const VicinityStackEntryPtr e = nextEntry(out, distance);
    return e.isNull() ? SpatialEnumerationInt::END : e->value;
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityEnumerationIntReader)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
