#include "toolkit/geo/shape/DoubleGeometryMergeShape.h"

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::geo::shape {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::checkCapacity;
using ::com::kest::map::tarnel::util::buffer::grownCapacity;
using lang::IntArray;
using lang::IntArrayPtr;
using lang::System;

namespace {

template <class ArrayPtr>
std::int32_t lengthOf(const ArrayPtr& a) {
    return a.isNull() ? 0 : a->length;
}

// The points whose four values the shape's arrays all hold.
std::int32_t heldPoints(const DoubleGeometryMergeShape& s) {
    std::int32_t n = s.size < 0 ? 0 : s.size;
    for (const std::int32_t length : {lengthOf(s.x), lengthOf(s.y), lengthOf(s.kinds), lengthOf(s.ids)}) {
        if (length < n) n = length;
    }
    return n;
}

}  // namespace

DoubleGeometryMergeShape::~DoubleGeometryMergeShape() = default;

void DoubleGeometryMergeShape::setCapacity(std::int32_t n) {
    checkCapacity(n);
    // Made before the other arrays are replaced, so that a failure changes nothing.
    IntArrayPtr fresh;
    if (ids.isNull() || ids->length != n) fresh = new IntArray(n);
    DoubleGeometryShape::setCapacity(n);
    if (fresh.isNull()) return;
    const std::int32_t kept = size < lengthOf(ids) ? size : lengthOf(ids);
    if (kept > 0) System::arraycopy(ids, 0, fresh, 0, kept);
    ids = fresh;
}

lang::StringPtr DoubleGeometryMergeShape::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append(lang::String::fromUTF8("SIZE="))->append(size)->append(lang::String::fromUTF8(" ["));
    const std::int32_t n = heldPoints(*this);
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) text->append(',');
        text->append(lang::String::fromUTF8("ID:"))->append(ids->data[i])->append('(');
        text->append(static_cast<std::int32_t>(kinds->data[i]))->append(',');
        text->append(lang::Double::toString(x->data[i]))->append(',')->append(lang::Double::toString(y->data[i]));
        text->append(')');
    }
    text->append(']');
    return text->toString();
}

std::int32_t DoubleGeometryMergeShape::addPoint(std::int32_t id, std::int32_t kind, double px, double py) {
    const std::int32_t index = DoubleGeometry::addPoint(kind, px, py);
    ids->data[index] = id;
    return index;
}

void DoubleGeometryMergeShape::merge(const DoubleGeometryMergeShapePtr& other) {
    const DoubleGeometryMergeShape& given = *other;
    const std::int32_t b = given.size;
    if (b < 0 || heldPoints(given) < b) ::com::kest::sdf::util::throwIndexOutOfBounds(b);
    // The moves below overwrite entries still to be read when other is this shape or shares its
    // arrays: merge from a copy of its points then.
    DoubleGeometryMergeShapePtr source(other);
    if (other.get() == this || given.x.get() == x.get() || given.y.get() == y.get() ||
        given.kinds.get() == kinds.get() || given.ids.get() == ids.get()) {
        source = new DoubleGeometryMergeShape();
        source->setCapacity(b);
        if (b > 0) {
            System::arraycopy(given.x, 0, source->x, 0, b);
            System::arraycopy(given.y, 0, source->y, 0, b);
            System::arraycopy(given.kinds, 0, source->kinds, 0, b);
            System::arraycopy(given.ids, 0, source->ids, 0, b);
        }
        source->size = b;
    }
    const DoubleGeometryMergeShape& o = *source;
    const std::int32_t a = heldPoints(*this);
    const std::int64_t total = static_cast<std::int64_t>(a) + b;
    if (lengthOf(x) < total || lengthOf(y) < total || lengthOf(kinds) < total || lengthOf(ids) < total) {
        setCapacity(grownCapacity(lengthOf(x), total));
    }
    const std::int32_t t = static_cast<std::int32_t>(total);
    double* xs = x->data;
    double* ys = y->data;
    std::int8_t* ks = kinds->data;
    std::int32_t* is = ids->data;
    for (std::int32_t i = a - 1; i >= 0; --i) {
        xs[b + i] = xs[i];
        ys[b + i] = ys[i];
        ks[b + i] = ks[i];
        is[b + i] = is[i];
    }
    std::int32_t l = b;
    std::int32_t m = 0;
    std::int32_t k = 0;
    while (l < t || m < b) {
        bool takeThis;
        if (m >= b) {
            takeThis = true;
        } else if (l >= t) {
            takeThis = false;
        } else if (is[l] == o.ids->data[m]) {
            // The duplicate of other is dropped.
            ++m;
            takeThis = true;
        } else {
            takeThis = is[l] < o.ids->data[m];
        }
        if (takeThis) {
            xs[k] = xs[l];
            ys[k] = ys[l];
            ks[k] = ks[l];
            is[k] = is[l];
            ++l;
        } else {
            xs[k] = o.x->data[m];
            ys[k] = o.y->data[m];
            ks[k] = o.kinds->data[m];
            is[k] = o.ids->data[m];
            ++m;
        }
        ++k;
    }
    size = k;
    invalidateBoundingBox();
}

TOLV_REGISTER_CLASS_AT_LOAD(DoubleGeometryMergeShape)

}  // namespace com::kest::map::tarnel::geo::shape
