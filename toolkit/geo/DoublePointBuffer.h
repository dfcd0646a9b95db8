#pragma once
// A growable sequence of points held in two parallel double arrays. The geometry algorithms and
// the transformations read and write x, y and size directly; entries at and beyond size are spare
// room and keep whatever they held. Takes no lock.
//
// An instance copy (clone) shares both arrays: point writes through either buffer are seen by
// both until one of them replaces its arrays.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(DoublePointBuffer, java::lang::ObjectPtr);
class DoublePointBuffer : public java::lang::Extends<DoublePointBuffer, java::lang::Object> {
    TOLV_CLASS(DoublePointBuffer, "com.kest.map.tarnel.geo.DoublePointBuffer", Default)
public:
    // No arrays, size 0.
    DoublePointBuffer() = default;
    // n points (0, 0). IllegalArgumentException for a negative n.
    explicit DoublePointBuffer(std::int32_t n);
    DoublePointBuffer(const DoublePointBuffer&) = default;
    ~DoublePointBuffer() override;

    // Copies the points from .. from + count - 1 of source to 0 .. count - 1.
    // ArrayIndexOutOfBoundsException, before anything changes, for a negative from or a range
    // beyond the source's arrays; IllegalArgumentException for a negative count.
    virtual void set(const DoublePointBufferPtr& source, std::int32_t from, std::int32_t count);
    virtual void set(const DoublePointBufferPtr& source);
    // Nothing when the source holds no points.
    virtual void append(const DoublePointBufferPtr& source);
    // The arrays stay.
    virtual void clear();
    // Arrays of exactly n points keeping the first size (size drops to n when larger); nothing
    // when they already have length n. IllegalArgumentException for a negative n.
    virtual void setCapacity(std::int32_t n);
    virtual void trim();
    // Appends a copy of the first point when there are two or more and the last differs.
    virtual void closeRing();
    virtual void remove(std::int32_t index);
    // Nothing for a count below 1, a negative index or an index at or beyond size; a range
    // reaching the end truncates at index.
    virtual void remove(std::int32_t index, std::int32_t count);
    // Size 0, both arrays released.
    virtual void dispose();

    // "[(x,y),(x,y)]"; "[]" without points.
    java::lang::StringPtr toString() override;

    std::int32_t getSize() const { return size; }
    // Grows from the capacity (2 at least) by half until n is reached, through setCapacity.
    // IllegalArgumentException for a negative n, OutOfMemoryError past 2^31 - 1 points.
    void ensureCapacity(std::int32_t n);
    // The new points keep whatever the arrays held. IllegalArgumentException for a negative n.
    void setSize(std::int32_t n);
    // The index of the new point.
    std::int32_t addPoint(double px, double py);
    // The box of all points, merged with box when box has a width >= 0; no points leave it as it is.
    void extendBoundingBox(const BoundingBoxPtr& box) const;

    java::lang::DoubleArrayPtr x;
    java::lang::DoubleArrayPtr y;
    std::int32_t size = 0;

protected:
    // ensureCapacity for a count that may pass the int range (size + 1, size + other size).
    void reserve(std::int64_t n);
    // The length of the shorter array (0 without arrays).
    std::int32_t capacity() const;
    // The number of points the arrays really hold, at most size.
    std::int32_t pointsInArrays() const;
};

}  // namespace com::kest::map::tarnel::geo
