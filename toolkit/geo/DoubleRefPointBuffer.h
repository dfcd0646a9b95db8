#pragma once
// A growable list of references to DoublePoint objects: points held elsewhere can be shared, so
// that moving such a point moves it in every holder. Removing and clearing only lower size; the
// slots beyond it keep their references. Takes no lock.
//
// The sharing constructor and the instance copy share the array (and copy size).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(DoubleRefPointBuffer, java::lang::ObjectPtr);
class DoubleRefPointBuffer : public java::lang::Extends<DoubleRefPointBuffer, java::lang::Object> {
    TOLV_CLASS(DoubleRefPointBuffer, "com.kest.map.tarnel.geo.DoubleRefPointBuffer", Default)
public:
    using PointArray = java::lang::TypedObjectArray<DoublePointPtr>;
    using PointArrayPtr = java::lang::TypedObjectArrayPtr<DoublePointPtr>;

    // No array, size 0.
    DoubleRefPointBuffer() = default;
    // Shares other's array, with the same size.
    explicit DoubleRefPointBuffer(const DoubleRefPointBufferPtr& other);
    DoubleRefPointBuffer(const DoubleRefPointBuffer&) = default;
    ~DoubleRefPointBuffer() override;

    // New points all come from newPoint (), so that a subclass may make other point objects.
    virtual DoublePointPtr newPoint(const DoublePointPtr& src);
    virtual DoublePointPtr newPoint(double px, double py);
    virtual DoublePointPtr newPoint();
    // clear, then add.
    virtual void set(const DoubleRefPointBufferPtr& other, bool copy);
    // Appends other's points: new points with their coordinates when copy, else the references.
    virtual void add(const DoubleRefPointBufferPtr& other, bool copy);
    virtual void clear();
    // An array of exactly n references keeping the first size. IllegalArgumentException for a
    // negative n.
    virtual void setCapacity(std::int32_t n);
    virtual void trimToSize();
    // Removes every element that is p itself.
    virtual void remove(const DoublePointPtr& p);
    virtual void remove(std::int32_t index);
    // The first index holding p itself, or -1.
    virtual std::int32_t indexOf(const DoublePointPtr& p);
    // Nothing for a count below 1, a negative index or one at or beyond size; a range reaching
    // the end truncates at index.
    virtual void remove(std::int32_t index, std::int32_t count);
    // Size 0, the array dropped.
    virtual void reset();

    // "[(x,y),(x,y)]".
    java::lang::StringPtr toString() override;

    // Grows from the capacity (2 at least) by half until n is reached, through setCapacity;
    // OutOfMemoryError past 2^31 - 1 points.
    void ensureCapacity(std::int32_t n);
    // Adds every point to box, which is not cleared first.
    void extendBoundingBox(const BoundingBoxPtr& box) const;

    PointArrayPtr points;
    std::int32_t size = 0;

protected:
    // ensureCapacity for a count that may pass the int range.
    void reserve(std::int64_t n);
    // The points the array really holds, at most size.
    std::int32_t pointsInArray() const;
    // Appends other's first n points at size (room made); the caller adds n to size.
    void appendPoints(const DoubleRefPointBuffer& other, std::int32_t n, bool copy);
};

}  // namespace com::kest::map::tarnel::geo
