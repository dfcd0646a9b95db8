#include "toolkit/geo/DoubleRefPointBuffer.h"

#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/geo/PointText.h"
#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::checkCapacity;
using ::com::kest::map::tarnel::util::buffer::grownCapacity;

DoubleRefPointBuffer::DoubleRefPointBuffer(const DoubleRefPointBufferPtr& other) {
    const DoubleRefPointBuffer& o = *other;
    points = o.points;
    size = o.size;
}

DoubleRefPointBuffer::~DoubleRefPointBuffer() = default;

std::int32_t DoubleRefPointBuffer::pointsInArray() const {
    const std::int32_t length = points.isNull() ? 0 : points->length;
    if (size < 0) return 0;
    return size < length ? size : length;
}

DoublePointPtr DoubleRefPointBuffer::newPoint(const DoublePointPtr& src) {
    const DoublePoint& s = *src;
    return newPoint(s.x, s.y);
}

DoublePointPtr DoubleRefPointBuffer::newPoint(double px, double py) {
    const DoublePointPtr p = newPoint();
    p->x = px;
    p->y = py;
    return p;
}

DoublePointPtr DoubleRefPointBuffer::newPoint() { return DoublePointPtr(new DoublePoint()); }

void DoubleRefPointBuffer::set(const DoubleRefPointBufferPtr& other, bool copy) {
    // Cleared first, the buffer would have nothing left to take from itself.
    if (other.get() == this) return;
    clear();
    add(other, copy);
}

void DoubleRefPointBuffer::appendPoints(const DoubleRefPointBuffer& other, std::int32_t n, bool copy) {
    for (std::int32_t i = 0; i < n; ++i) {
        const DoublePointPtr& p = (*other.points)[i];
        (*points)[size + i] = copy ? newPoint(p) : p;
    }
}

void DoubleRefPointBuffer::add(const DoubleRefPointBufferPtr& other, bool copy) {
    const DoubleRefPointBuffer& o = *other;
    const std::int32_t n = o.pointsInArray();
    if (n <= 0) return;
    reserve(static_cast<std::int64_t>(size) + n);
    appendPoints(o, n, copy);
    size += n;
}

void DoubleRefPointBuffer::clear() { size = 0; }

void DoubleRefPointBuffer::setCapacity(std::int32_t n) {
    checkCapacity(n);
    if (!points.isNull() && points->length == n) return;
    const PointArrayPtr fresh(new PointArray(n));
    if (n < size) size = n;
    const std::int32_t kept = pointsInArray();
    for (std::int32_t i = 0; i < kept; ++i) (*fresh)[i] = (*points)[i];
    points = fresh;
}

void DoubleRefPointBuffer::trimToSize() { setCapacity(size); }

void DoubleRefPointBuffer::remove(const DoublePointPtr& p) {
    // From the end, so that every match, repeats included, goes through the ranged remove.
    for (std::int32_t i = pointsInArray() - 1; i >= 0; --i) {
        if ((*points)[i].get() == p.get()) remove(i, 1);
    }
}

void DoubleRefPointBuffer::remove(std::int32_t index) { remove(index, 1); }

std::int32_t DoubleRefPointBuffer::indexOf(const DoublePointPtr& p) {
    const std::int32_t n = pointsInArray();
    for (std::int32_t i = 0; i < n; ++i) {
        if ((*points)[i].get() == p.get()) return i;
    }
    return -1;
}

void DoubleRefPointBuffer::remove(std::int32_t index, std::int32_t count) {
    if (count <= 0 || index < 0 || index >= size) return;
    if (static_cast<std::int64_t>(index) + count >= size) {
        size = index;
        return;
    }
    const std::int32_t end = pointsInArray();
    for (std::int32_t i = index + count; i < end; ++i) (*points)[i - count] = (*points)[i];
    size -= count;
}

void DoubleRefPointBuffer::reset() {
    size = 0;
    points = nullptr;
}

lang::StringPtr DoubleRefPointBuffer::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append('[');
    const std::int32_t n = pointsInArray();
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) text->append(',');
        const DoublePoint& p = *(*points)[i];
        appendPointText(text, p.x, p.y);
    }
    text->append(']');
    return text->toString();
}

void DoubleRefPointBuffer::ensureCapacity(std::int32_t n) { reserve(n); }

void DoubleRefPointBuffer::reserve(std::int64_t n) {
    const std::int32_t length = points.isNull() ? 0 : points->length;
    if (length >= n) return;
    setCapacity(grownCapacity(length, n));
}

void DoubleRefPointBuffer::extendBoundingBox(const BoundingBoxPtr& box) const {
    BoundingBox& b = *box;
    const std::int32_t n = pointsInArray();
    for (std::int32_t i = 0; i < n; ++i) {
        const DoublePoint& p = *(*points)[i];
        b.extend(p.x, p.y);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(DoubleRefPointBuffer)

}  // namespace com::kest::map::tarnel::geo
