#include "toolkit/geo/DoubleGeometry.h"

#include <cmath>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/StringTokenizer.h"
#include "toolkit/geo/EllipticArc.h"
#include "toolkit/util/buffer/BufferGrowth.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::buffer::checkCapacity;
using ::com::kest::map::tarnel::util::buffer::ObjectBuffer;
using ::com::kest::map::tarnel::util::buffer::ObjectBufferPtr;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::Math;
using lang::System;

namespace {

// Spare geometries, made on first use; obtain and recycle hold its monitor.
const ObjectBufferPtr& pool() {
    static const ObjectBufferPtr buffer(new ObjectBuffer());
    return buffer;
}

// Math::PI * 0.5001, a little over a quarter turn, made on first use.
double largestArcPiece() {
    static const double piece = Math::PI * 0.5001;
    return piece;
}

std::int32_t lengthOf(const ByteArrayPtr& a) { return a.isNull() ? 0 : a->length; }

const char kLetters[] = "plascr";

}  // namespace

DoubleGeometry::DoubleGeometry(const DoubleGeometryPtr& other) {
    const DoubleGeometry& o = *other;
    x = o.x;
    y = o.y;
    kinds = o.kinds;
    size = o.size;
}

DoubleGeometry::~DoubleGeometry() = default;

std::int32_t DoubleGeometry::kindsInUse() const {
    const std::int32_t n = pointsInArrays();
    return n < lengthOf(kinds) ? n : lengthOf(kinds);
}

void DoubleGeometry::set(const DoublePointBufferPtr& source, std::int32_t from, std::int32_t count) {
    const bool geometry = Object::instanceOf(source, classInfo().get());
    // Taken first: the source may be this geometry, whose arrays the buffer's set may replace.
    const ByteArrayPtr sourceKinds = geometry ? static_cast<DoubleGeometry*>(source.get())->kinds : ByteArrayPtr();
    if (geometry && count >= 1 &&
        (from < 0 || static_cast<std::int64_t>(from) + count > lengthOf(sourceKinds))) {
        ::com::kest::sdf::util::throwIndexOutOfBounds(from < 0 ? from : lengthOf(sourceKinds));
    }
    DoublePointBuffer::set(source, from, count);
    if (geometry && count >= 1) System::arraycopy(sourceKinds, from, kinds, 0, count);
}

void DoubleGeometry::setCapacity(std::int32_t n) {
    checkCapacity(n);
    // Made before the coordinates are replaced, so that a failure changes nothing.
    ByteArrayPtr fresh;
    if (kinds.isNull() || kinds->length != n) fresh = new ByteArray(n);
    DoublePointBuffer::setCapacity(n);
    if (fresh.isNull()) return;
    const std::int32_t kept = kindsInUse();
    if (kept > 0) System::arraycopy(kinds, 0, fresh, 0, kept);
    kinds = fresh;
}

void DoubleGeometry::trim() { setCapacity(size); }

void DoubleGeometry::remove(std::int32_t index, std::int32_t count) {
    if (count <= 0 || index < 0 || index >= size) return;
    if (static_cast<std::int64_t>(index) + count < size) {
        const std::int32_t moved = kindsInUse() - index - count;
        if (moved > 0) System::arraycopy(kinds, index + count, kinds, index, moved);
    }
    DoublePointBuffer::remove(index, count);
}

void DoubleGeometry::dispose() {
    DoublePointBuffer::dispose();
    kinds = nullptr;
}

std::int32_t DoubleGeometry::addPoint(std::int32_t kind, double px, double py) {
    const std::int32_t index = DoublePointBuffer::addPoint(px, py);
    kinds->data[index] = static_cast<std::int8_t>(kind);
    return index;
}

void DoubleGeometry::addPointPart(double px, double py) { addPoint(KIND_POINT, px, py); }

void DoubleGeometry::startLine(double px, double py) { addPoint(KIND_LINE, px, py); }

void DoubleGeometry::startArea(double px, double py) { addPoint(KIND_AREA, px, py); }

void DoubleGeometry::startSubArea(double px, double py) { addPoint(KIND_SUBAREA, px, py); }

void DoubleGeometry::lineTo(double px, double py) { addPoint(KIND_CONTINUE, px, py); }

void DoubleGeometry::quadTo(double cx, double cy, double px, double py) {
    addPoint(KIND_CONTROL, cx, cy);
    addPoint(KIND_CONTINUE, px, py);
}

void DoubleGeometry::cubicTo(double c1x, double c1y, double c2x, double c2y, double px, double py) {
    addPoint(KIND_CONTROL, c1x, c1y);
    addPoint(KIND_CONTROL, c2x, c2y);
    addPoint(KIND_CONTINUE, px, py);
}

void DoubleGeometry::arcTo(double rx, double ry, double angle, bool sweepPositive, bool shortArc, double px,
                           double py) {
    if (size < 1 || pointsInArrays() < size) return;
    // Arc data come from path texts: the zero and non-finite radii of such files draw a line.
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        lineTo(px, py);
        return;
    }
    struct Pieces final : CubicPieces {
        explicit Pieces(DoubleGeometry& g) : geometry(g) {}
        void cubic(double c1x, double c1y, double c2x, double c2y, double ex, double ey) override {
            geometry.cubicTo(c1x, c1y, c2x, c2y, ex, ey);
        }
        DoubleGeometry& geometry;
    } pieces(*this);
    if (!expandEllipticArc(x->data[size - 1], y->data[size - 1], Math::abs(rx), Math::abs(ry), angle, sweepPositive,
                           sweepPositive != shortArc, largestArcPiece(), px, py, pieces)) {
        lineTo(px, py);
    }
}

void DoubleGeometry::areasToLines() {
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (kinds->data[i] == KIND_AREA || kinds->data[i] == KIND_SUBAREA) kinds->data[i] = KIND_LINE;
    }
}

void DoubleGeometry::linesToAreas() {
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (kinds->data[i] == KIND_LINE) kinds->data[i] = KIND_AREA;
    }
}

void DoubleGeometry::append(const DoubleGeometryPtr& source) {
    const std::int32_t n = source->size;
    if (n <= 0) return;
    if (n > lengthOf(source->kinds)) ::com::kest::sdf::util::throwIndexOutOfBounds(n - 1);
    const std::int32_t at = size;
    DoublePointBuffer::append(source);
    System::arraycopy(source->kinds, 0, kinds, at, n);
}

void DoubleGeometry::parse(const lang::StringPtr& text) {
    ::com::kest::sdf::util::nonNull(text);
    clear();
    const java::util::StringTokenizerPtr tokens(new java::util::StringTokenizer(text, lang::String::fromUTF8(" ")));
    std::int32_t kind = KIND_POINT;
    while (tokens->hasMoreTokens()) {
        const lang::StringPtr token = tokens->nextToken();
        if (token->length() == 1) {
            const char16_t c = token->charAt(0);
            bool letter = false;
            for (std::int32_t k = 0; kLetters[k] != '\0'; ++k) {
                if (c == static_cast<char16_t>(kLetters[k])) {
                    kind = k + 1;
                    letter = true;
                }
            }
            if (letter) continue;
        }
        const double px = lang::Double::parseDouble(token);
        // A lone x at the end is dropped.
        if (!tokens->hasMoreTokens()) break;
        const double py = lang::Double::parseDouble(tokens->nextToken());
        addPoint(kind, px, py);
        if (kind != KIND_POINT) kind = KIND_CONTINUE;
    }
}

lang::StringPtr DoubleGeometry::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    const lang::StringPtr blank = lang::String::fromUTF8(" ");
    std::int32_t running = KIND_POINT;
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t kind = kinds->data[i];
        if (kind != running && kind >= KIND_POINT && kind <= KIND_CONTROL) {
            text->append(kLetters[kind - 1])->append(' ');
            running = kind == KIND_POINT ? KIND_POINT : KIND_CONTINUE;
        }
        text->append(lang::Double::toString(x->data[i]))->append(' ');
        text->append(lang::Double::toString(y->data[i]))->append(' ');
    }
    return text->toString();
}

template <class InPart>
std::int32_t DoubleGeometry::scan(std::int32_t pos, InPart inPart) const {
    const std::int32_t n = kindsInUse();
    for (std::int32_t i = pos < 0 ? 0 : pos; i < n; ++i) {
        if (!inPart(kinds->data[i])) return i;
    }
    return size;
}

std::int32_t DoubleGeometry::endOfPart(std::int32_t pos) const {
    return scan(pos, [](std::int8_t k) { return k == KIND_CONTINUE || k == KIND_CONTROL; });
}

std::int32_t DoubleGeometry::endOfArea(std::int32_t pos) const {
    return scan(pos, [](std::int8_t k) { return k == KIND_SUBAREA || k == KIND_CONTINUE || k == KIND_CONTROL; });
}

std::int32_t DoubleGeometry::indexOfKind(std::int32_t pos, std::int32_t kind) const {
    const std::int8_t wanted = static_cast<std::int8_t>(kind);
    return scan(pos, [wanted](std::int8_t k) { return k != wanted; });
}

DoubleGeometryPtr DoubleGeometry::obtain() {
    const ObjectBufferPtr& spare = pool();
    const lang::MonitorGuard guard(spare);
    if (spare->size > 0) {
        const std::int32_t last = spare->size - 1;
        const DoubleGeometryPtr g(spare->array->data[last]);
        spare->array->data[last] = nullptr;
        spare->size = last;
        return g;
    }
    return DoubleGeometryPtr(new DoubleGeometry());
}

void DoubleGeometry::recycle(const DoubleGeometryPtr& g) {
    if (g.isNull()) return;
    const ObjectBufferPtr& spare = pool();
    const lang::MonitorGuard guard(spare);
    g->size = 0;
    spare->add(g);
}

TOLV_REGISTER_CLASS_AT_LOAD(DoubleGeometry)

}  // namespace com::kest::map::tarnel::geo
