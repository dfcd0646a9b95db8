#include "toolkit/geo/DoublePointBuffer.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "toolkit/geo/PointRange.h"
#include "toolkit/geo/PointText.h"
#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::checkCapacity;
using ::com::kest::map::tarnel::util::buffer::grownCapacity;
using lang::DoubleArray;
using lang::DoubleArrayPtr;
using lang::System;

namespace {
std::int32_t lengthOf(const DoubleArrayPtr& a) { return a.isNull() ? 0 : a->length; }
}  // namespace

DoublePointBuffer::DoublePointBuffer(std::int32_t n) {
    setCapacity(n);
    size = n;
}

DoublePointBuffer::~DoublePointBuffer() = default;

std::int32_t DoublePointBuffer::capacity() const { return lengthOf(x) < lengthOf(y) ? lengthOf(x) : lengthOf(y); }

std::int32_t DoublePointBuffer::pointsInArrays() const {
    const std::int32_t length = capacity();
    if (size < 0) return 0;
    return size < length ? size : length;
}

void DoublePointBuffer::set(const DoublePointBufferPtr& source, std::int32_t from, std::int32_t count) {
    const DoublePointBuffer& s = *source;
    checkCapacity(count);
    // Taken before setSize, which may replace this buffer's arrays (the source may be this one).
    const DoubleArrayPtr sx = s.x;
    const DoubleArrayPtr sy = s.y;
    checkPointRange(s, from, count);
    setSize(count);
    if (count >= 1) {
        System::arraycopy(sx, from, x, 0, count);
        System::arraycopy(sy, from, y, 0, count);
    }
}

void DoublePointBuffer::set(const DoublePointBufferPtr& source) { set(source, 0, source->size); }

void DoublePointBuffer::append(const DoublePointBufferPtr& source) {
    const std::int32_t n = source->size;
    if (n <= 0) return;
    checkPointRange(*source, 0, n);
    const std::int32_t at = size;
    reserve(static_cast<std::int64_t>(at) + n);
    // Read after the growth: appending a buffer to itself copies its own (kept) points.
    System::arraycopy(source->x, 0, x, at, n);
    System::arraycopy(source->y, 0, y, at, n);
    size = at + n;
}

void DoublePointBuffer::clear() { size = 0; }

void DoublePointBuffer::setCapacity(std::int32_t n) {
    checkCapacity(n);
    if (!x.isNull() && x->length == n && !y.isNull() && y->length == n) return;
    // Both arrays are made before either replaces the old ones.
    const DoubleArrayPtr nx(new DoubleArray(n));
    const DoubleArrayPtr ny(new DoubleArray(n));
    if (n < size) size = n;
    const std::int32_t kept = pointsInArrays();
    if (kept > 0) {
        System::arraycopy(x, 0, nx, 0, kept);
        System::arraycopy(y, 0, ny, 0, kept);
    }
    x = nx;
    y = ny;
}

void DoublePointBuffer::trim() { setCapacity(size); }

void DoublePointBuffer::closeRing() {
    if (size < 2 || pointsInArrays() < size) return;
    const double fx = x->data[0];
    const double fy = y->data[0];
    if (x->data[size - 1] != fx || y->data[size - 1] != fy) addPoint(fx, fy);
}

void DoublePointBuffer::remove(std::int32_t index) { remove(index, 1); }

void DoublePointBuffer::remove(std::int32_t index, std::int32_t count) {
    if (count <= 0 || index < 0 || index >= size) return;
    if (static_cast<std::int64_t>(index) + count >= size) {
        size = index;
        return;
    }
    const std::int32_t moved = pointsInArrays() - index - count;
    if (moved > 0) {
        System::arraycopy(x, index + count, x, index, moved);
        System::arraycopy(y, index + count, y, index, moved);
    }
    size -= count;
}

void DoublePointBuffer::dispose() {
    size = 0;
    x = nullptr;
    y = nullptr;
}

lang::StringPtr DoublePointBuffer::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append('[');
    const std::int32_t n = pointsInArrays();
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) text->append(',');
        appendPointText(text, x->data[i], y->data[i]);
    }
    text->append(']');
    return text->toString();
}

void DoublePointBuffer::ensureCapacity(std::int32_t n) {
    checkCapacity(n);
    reserve(n);
}

void DoublePointBuffer::reserve(std::int64_t n) {
    if (capacity() >= n) return;
    setCapacity(grownCapacity(lengthOf(x), n));
}

void DoublePointBuffer::setSize(std::int32_t n) {
    checkCapacity(n);
    if (capacity() < n) ensureCapacity(n);
    size = n;
}

std::int32_t DoublePointBuffer::addPoint(double px, double py) {
    if (size >= capacity()) reserve(static_cast<std::int64_t>(size) + 1);
    x->data[size] = px;
    y->data[size] = py;
    return size++;
}

void DoublePointBuffer::extendBoundingBox(const BoundingBoxPtr& box) const {
    const std::int32_t n = pointsInArrays();
    if (n <= 0) return;
    double minX = lang::Double::MAX_VALUE;
    double minY = lang::Double::MAX_VALUE;
    double maxX = -lang::Double::MAX_VALUE;
    double maxY = -lang::Double::MAX_VALUE;
    const auto take = [&](double px, double py) {
        if (px < minX) minX = px;
        if (px > maxX) maxX = px;
        if (py < minY) minY = py;
        if (py > maxY) maxY = py;
    };
    for (std::int32_t i = 0; i < n; ++i) take(x->data[i], y->data[i]);
    BoundingBox& b = *box;
    // Both corners count as points, so a negative height still reaches the minimum.
    if (b.width >= 0.0) {
        take(b.x, b.y);
        take(b.x + b.width, b.y + b.height);
    }
    b.x = minX;
    b.y = minY;
    b.width = maxX - minX;
    b.height = maxY - minY;
}

TOLV_REGISTER_CLASS_AT_LOAD(DoublePointBuffer)

}  // namespace com::kest::map::tarnel::geo
