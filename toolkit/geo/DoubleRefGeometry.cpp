#include "toolkit/geo/DoubleRefGeometry.h"

#include <cmath>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/EllipticArc.h"
#include "toolkit/geo/PointText.h"
#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::checkCapacity;
using ::com::kest::sdf::util::nonNull;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::System;

namespace {

// The longest angle one cubic piece of an arc covers: a little over a quarter turn, so that
// quarter, half and three-quarter arcs take 1, 2 and 3 pieces.
constexpr double kLargestArcPiece = 1.5711104886;

std::int32_t lengthOf(const ByteArrayPtr& a) { return a.isNull() ? 0 : a->length; }

}  // namespace

DoubleRefGeometry::DoubleRefGeometry(const DoubleRefGeometryPtr& other) {
    const DoubleRefGeometry& o = *other;
    points = o.points;
    kinds = o.kinds;
    size = o.size;
}

DoubleRefGeometry::~DoubleRefGeometry() = default;

std::int32_t DoubleRefGeometry::kindsInUse() const {
    const std::int32_t n = pointsInArray();
    return n < lengthOf(kinds) ? n : lengthOf(kinds);
}

void DoubleRefGeometry::set(const DoubleRefPointBufferPtr& other, bool copy) {
    if (other.get() == this) return;
    DoubleRefPointBuffer::set(other, copy);
    if (!Object::instanceOf(other, classInfo().get())) return;
    const DoubleRefGeometry& o = *static_cast<DoubleRefGeometry*>(other.get());
    const std::int32_t n = o.kindsInUse() < size ? o.kindsInUse() : size;
    if (n > 0) System::arraycopy(o.kinds, 0, kinds, 0, n);
}

void DoubleRefGeometry::setCapacity(std::int32_t n) {
    checkCapacity(n);
    // Made before the points are replaced, so that a failure changes nothing.
    ByteArrayPtr fresh;
    if (kinds.isNull() || kinds->length != n) fresh = new ByteArray(n);
    DoubleRefPointBuffer::setCapacity(n);
    if (fresh.isNull()) return;
    const std::int32_t kept = kindsInUse();
    if (kept > 0) System::arraycopy(kinds, 0, fresh, 0, kept);
    kinds = fresh;
}

void DoubleRefGeometry::trimToSize() { setCapacity(size); }

void DoubleRefGeometry::remove(std::int32_t index, std::int32_t count) {
    if (count <= 0 || index < 0 || index >= size) return;
    if (static_cast<std::int64_t>(index) + count < size) {
        const std::int32_t moved = kindsInUse() - index - count;
        if (moved > 0) System::arraycopy(kinds, index + count, kinds, index, moved);
    }
    DoubleRefPointBuffer::remove(index, count);
}

void DoubleRefGeometry::reset() {
    DoubleRefPointBuffer::reset();
    kinds = nullptr;
}

std::int32_t DoubleRefGeometry::addSinglePoint(const DoublePointPtr& p) { return addPoint(DoubleGeometry::KIND_POINT, p); }

std::int32_t DoubleRefGeometry::addSinglePoint(double px, double py) {
    return addPoint(DoubleGeometry::KIND_POINT, newPoint(px, py));
}

std::int32_t DoubleRefGeometry::startLine(const DoublePointPtr& p) { return addPoint(DoubleGeometry::KIND_LINE, p); }

std::int32_t DoubleRefGeometry::startLine(double px, double py) {
    return addPoint(DoubleGeometry::KIND_LINE, newPoint(px, py));
}

std::int32_t DoubleRefGeometry::startArea(const DoublePointPtr& p) { return addPoint(DoubleGeometry::KIND_AREA, p); }

std::int32_t DoubleRefGeometry::startArea(double px, double py) {
    return addPoint(DoubleGeometry::KIND_AREA, newPoint(px, py));
}

std::int32_t DoubleRefGeometry::startSubArea(const DoublePointPtr& p) {
    return addPoint(DoubleGeometry::KIND_SUBAREA, p);
}

std::int32_t DoubleRefGeometry::startSubArea(double px, double py) {
    return addPoint(DoubleGeometry::KIND_SUBAREA, newPoint(px, py));
}

std::int32_t DoubleRefGeometry::lineTo(const DoublePointPtr& p) { return addPoint(DoubleGeometry::KIND_CONTINUE, p); }

std::int32_t DoubleRefGeometry::lineTo(double px, double py) {
    return addPoint(DoubleGeometry::KIND_CONTINUE, newPoint(px, py));
}

std::int32_t DoubleRefGeometry::quadTo(const DoublePointPtr& control, const DoublePointPtr& end) {
    nonNull(end);
    addPoint(DoubleGeometry::KIND_CONTROL, control);
    return addPoint(DoubleGeometry::KIND_CONTINUE, end);
}

std::int32_t DoubleRefGeometry::quadTo(double cx, double cy, double px, double py) {
    return quadTo(newPoint(cx, cy), newPoint(px, py));
}

std::int32_t DoubleRefGeometry::cubicTo(const DoublePointPtr& control1, const DoublePointPtr& control2,
                                        const DoublePointPtr& end) {
    nonNull(control2);
    nonNull(end);
    addPoint(DoubleGeometry::KIND_CONTROL, control1);
    addPoint(DoubleGeometry::KIND_CONTROL, control2);
    return addPoint(DoubleGeometry::KIND_CONTINUE, end);
}

std::int32_t DoubleRefGeometry::cubicTo(double c1x, double c1y, double c2x, double c2y, double px, double py) {
    return cubicTo(newPoint(c1x, c1y), newPoint(c2x, c2y), newPoint(px, py));
}

void DoubleRefGeometry::arcTo(double rx, double ry, double rotation, bool sweepPositive, bool centreLeft, double px,
                              double py) {
    if (pointsInArray() < 1 || pointsInArray() < size) return;
    // Arc data come from path texts: the zero and non-finite radii of such files draw a line.
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        lineTo(px, py);
        return;
    }
    struct Pieces final : CubicPieces {
        explicit Pieces(DoubleRefGeometry& g) : geometry(g) {}
        void cubic(double c1x, double c1y, double c2x, double c2y, double ex, double ey) override {
            geometry.cubicTo(c1x, c1y, c2x, c2y, ex, ey);
        }
        DoubleRefGeometry& geometry;
    } pieces(*this);
    const DoublePoint& current = *(*points)[size - 1];
    if (!expandEllipticArc(current.x, current.y, lang::Math::abs(rx), lang::Math::abs(ry), rotation, sweepPositive,
                           !centreLeft, kLargestArcPiece, px, py, pieces)) {
        lineTo(px, py);
    }
}

std::int32_t DoubleRefGeometry::addPoint(std::int32_t kind, const DoublePointPtr& p) {
    nonNull(p);
    if (points.isNull() || size >= points->length) reserve(static_cast<std::int64_t>(size) + 1);
    (*points)[size] = p;
    kinds->data[size] = static_cast<std::int8_t>(kind);
    return size++;
}

std::int32_t DoubleRefGeometry::insertPoint(std::int32_t index, std::int32_t kind, const DoublePointPtr& p) {
    if (index < 0 || index > size || size > pointsInArray()) ::com::kest::sdf::util::throwIndexOutOfBounds(index);
    nonNull(p);
    if (points.isNull() || size >= points->length) reserve(static_cast<std::int64_t>(size) + 1);
    for (std::int32_t i = size; i > index; --i) {
        (*points)[i] = (*points)[i - 1];
        kinds->data[i] = kinds->data[i - 1];
    }
    (*points)[index] = p;
    kinds->data[index] = static_cast<std::int8_t>(kind);
    return size++;
}

std::int32_t DoubleRefGeometry::insertPoint(std::int32_t index, std::int32_t kind, double px, double py) {
    return insertPoint(index, kind, newPoint(px, py));
}

void DoubleRefGeometry::areasToLines() {
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (kinds->data[i] == DoubleGeometry::KIND_AREA || kinds->data[i] == DoubleGeometry::KIND_SUBAREA) {
            kinds->data[i] = DoubleGeometry::KIND_LINE;
        }
    }
}

void DoubleRefGeometry::linesToAreas() {
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (kinds->data[i] == DoubleGeometry::KIND_LINE) kinds->data[i] = DoubleGeometry::KIND_AREA;
    }
}

void DoubleRefGeometry::add(const DoubleRefGeometryPtr& other, bool copy) {
    const DoubleRefGeometry& o = *other;
    const std::int32_t n = o.kindsInUse();
    if (n <= 0) return;
    const std::int32_t at = size;
    reserve(static_cast<std::int64_t>(at) + n);
    appendPoints(o, n, copy);
    System::arraycopy(o.kinds, 0, kinds, at, n);
    size = at + n;
}

lang::StringPtr DoubleRefGeometry::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append('[');
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) text->append(',');
        text->append(static_cast<std::int32_t>(kinds->data[i]));
        const DoublePoint& p = *(*points)[i];
        appendPointText(text, p.x, p.y);
    }
    text->append(']');
    return text->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(DoubleRefGeometry)

}  // namespace com::kest::map::tarnel::geo
