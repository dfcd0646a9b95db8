#pragma once
// A growable array of object references whose array and size users read and adjust directly (for
// example to use it as a stack). Grows by half, sorts in place with a comparator, takes no lock.
// The positions from size to the end of the array hold null, except after setSize made the buffer
// smaller or a user lowered size: those references stay until overwritten.
//
// An instance copy (clone) shares the array until either side replaces it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/util/ObjectEnumeration.h"
#include "toolkit/util/buffer/ObjectComparator.h"

namespace com::kest::map::tarnel::util::buffer {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ObjectBuffer, java::lang::ObjectPtr);
class ObjectBuffer : public java::lang::Extends<ObjectBuffer, java::lang::Object> {
    TOLV_CLASS(ObjectBuffer, "com.kest.map.tarnel.util.buffer.ObjectBuffer", Default)
public:
    // No array, size 0.
    ObjectBuffer() = default;
    ObjectBuffer(const ObjectBuffer&) = default;
    ~ObjectBuffer() override;

    // "[a,b]": the elements' texts, "null" for null, separated by ",".
    java::lang::StringPtr toString() override;

    virtual void trimToSize();
    // Drops the array and every reference in it.
    virtual void reset();
    // Over the live buffer: JavaEnumeration and SynchronizedEnumeration.
    virtual java::util::EnumerationPtr elements();
    virtual ObjectEnumerationPtr objectEnumeration();
    virtual void sort(const ObjectComparatorPtr& c);
    // Ascending by c over positions 0 .. count - 1; not stable. Nothing for a count below 1;
    // ArrayIndexOutOfBoundsException, before anything moves, for a count beyond the array.
    virtual void heapSort(const ObjectComparatorPtr& c, std::int32_t count);
    // One sift step on the heap of count elements; index is 1-based. Nothing for a count or index
    // below 1 or an index beyond count; ArrayIndexOutOfBoundsException for a count beyond the array.
    virtual void siftDown(const ObjectComparatorPtr& c, std::int32_t index, std::int32_t count);
    // The first min(size, length of dest) elements; their number.
    virtual std::int32_t copyInto(const java::lang::ObjectArrayPtr& dest);

    // Appends e (null allowed); its position.
    std::int32_t add(const java::lang::ObjectPtr& e);
    // Appends the other's elements; the new size.
    std::int32_t addAll(const ObjectBufferPtr& other);
    // Moves the later elements down; nothing for an index outside 0 .. size - 1.
    void removeAt(std::int32_t index);
    // Removes every element that is e itself (identity), keeping the order of the others.
    void remove(const java::lang::ObjectPtr& e);
    // The first position holding e itself, or -1.
    std::int32_t indexOf(const java::lang::ObjectPtr& e) const;
    // Nulls the positions below size; the array stays.
    void clear();
    // IllegalArgumentException for a negative n.
    void setSize(std::int32_t n);
    void ensureCapacity(std::int32_t minimum);
    // An array of exactly n positions (0 gives an empty array, not null). IllegalArgumentException
    // for a negative n.
    void setCapacity(std::int32_t n);

    java::lang::ObjectArrayPtr array;
    std::int32_t size = 0;

private:
    // The positions in use that the array really has.
    std::int32_t used() const;
    java::lang::ObjectPtr& at(std::int32_t heapPosition) const { return array->data[heapPosition - 1]; }
};

}  // namespace com::kest::map::tarnel::util::buffer
