#include "toolkit/geo/BoundingRegion.h"

#include <array>
#include <limits>
#include <vector>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;

namespace {

// A rectangle meets a box when neither lies beyond the other's edges; touching edges meet.
bool meets(double rx, double ry, double rw, double rh, const BoundingBox& b) {
    return !(rx + rw < b.x || ry + rh < b.y || b.x + b.width < rx || b.y + b.height < ry);
}

bool inside(const BoundingBox& r, const BoundingBox& b) {
    return b.x <= r.x && b.y <= r.y && r.x + r.width <= b.x + b.width && r.y + r.height <= b.y + b.height;
}

bool holds(const BoundingBox& b, double px, double py) {
    return b.x <= px && px <= b.x + b.width && b.y <= py && py <= b.y + b.height;
}

}  // namespace

BoundingRegion::BoundingRegion(double bx, double by, double bwidth, double bheight) { add(bx, by, bwidth, bheight); }

BoundingRegion::BoundingRegion(const BoundingRegionPtr& other) {
    const BoundingRegion& o = *other;
    boxes = o.boxes;
    count = o.count;
}

BoundingRegion::~BoundingRegion() = default;

std::int32_t BoundingRegion::boxesInUse() const {
    const std::int32_t length = boxes.isNull() ? 0 : boxes->length;
    if (count < 0) return 0;
    return count < length ? count : length;
}

void BoundingRegion::setSize(std::int32_t n) {
    ::com::kest::map::tarnel::util::buffer::checkCapacity(n);
    const std::int32_t length = boxes.isNull() ? 0 : boxes->length;
    if (boxes.isNull() || length < n) {
        std::int64_t capacity = 1;
        while (capacity < n) capacity *= 2;
        if (capacity > std::numeric_limits<std::int32_t>::max()) {
            throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
        }
        const auto grown = static_cast<std::int32_t>(capacity);
        const BoxArrayPtr fresh(new BoxArray(grown));
        for (std::int32_t i = 0; i < length; ++i) (*fresh)[i] = (*boxes)[i];
        for (std::int32_t i = length; i < grown; ++i) (*fresh)[i] = new BoundingBox();
        boxes = fresh;
    }
    count = n;
}

void BoundingRegion::clear() { count = 0; }

std::int32_t BoundingRegion::getSize() { return count; }

BoundingBoxPtr BoundingRegion::getBox(std::int32_t index) {
    if (index < 0 || boxes.isNull() || index >= boxes->length) ::com::kest::sdf::util::throwIndexOutOfBounds(index);
    return (*boxes)[index];
}

void BoundingRegion::set(const BoundingRegionPtr& other) {
    const BoundingRegion& o = *other;
    const std::int32_t n = o.boxesInUse();
    // Taken first: other may share this region's array.
    const BoxArrayPtr source = o.boxes;
    setSize(n);
    for (std::int32_t i = 0; i < n; ++i) (*boxes)[i]->set((*source)[i]);
}

void BoundingRegion::set(const BoundingBoxPtr& box) {
    const BoundingBox& b = *box;
    const double bx = b.x, by = b.y, bw = b.width, bh = b.height;
    setSize(1);
    BoundingBox& first = *(*boxes)[0];
    first.x = bx;
    first.y = by;
    first.width = bw;
    first.height = bh;
}

void BoundingRegion::add(double bx, double by, double bwidth, double bheight) {
    setSize(boxesInUse() + 1);
    BoundingBox& last = *(*boxes)[count - 1];
    last.x = bx;
    last.y = by;
    last.width = bwidth;
    last.height = bheight;
    // Each merge removes one box and starts the pass again from the first.
    for (std::int32_t i = 0; i < count - 1;) {
        if (mergeBoxes((*boxes)[count - 1], (*boxes)[i])) {
            remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
}

void BoundingRegion::add(const BoundingBoxPtr& box) {
    const BoundingBox& b = *box;
    add(b.x, b.y, b.width, b.height);
}

void BoundingRegion::remove(std::int32_t index) {
    const std::int32_t n = boxesInUse();
    if (index < 0 || index >= n) return;
    const BoundingBoxPtr taken = (*boxes)[index];
    for (std::int32_t i = index + 1; i < n; ++i) (*boxes)[i - 1] = (*boxes)[i];
    count = n - 1;
    (*boxes)[count] = taken;
}

void BoundingRegion::add(const BoundingRegionPtr& other) {
    const BoundingRegion& o = *other;
    const std::int32_t n = o.boxesInUse();
    if (o.boxes.get() != boxes.get()) {
        for (std::int32_t i = 0; i < n; ++i) {
            const BoundingBox& b = o.boxAt(i);
            add(b.x, b.y, b.width, b.height);
        }
        return;
    }
    // other shares this region's boxes, which the adds rearrange: their values are read first.
    std::vector<std::array<double, 4>> values;
    for (std::int32_t i = 0; i < n; ++i) {
        const BoundingBox& b = o.boxAt(i);
        values.push_back({b.x, b.y, b.width, b.height});
    }
    for (const auto& v : values) add(v[0], v[1], v[2], v[3]);
}

bool BoundingRegion::mergeBoxes(const BoundingBoxPtr& a, const BoundingBoxPtr& b) {
    BoundingBox& p = *a;
    const BoundingBox& q = *b;
    const double left = p.x < q.x ? p.x : q.x;
    const double top = p.y < q.y ? p.y : q.y;
    const double right = p.x + p.width > q.x + q.width ? p.x + p.width : q.x + q.width;
    const double bottom = p.y + p.height > q.y + q.height ? p.y + p.height : q.y + q.height;
    const double width = right - left;
    const double height = bottom - top;
    if (!(width * height <= 1.01 * (p.width * p.height + q.width * q.height))) return false;
    p.x = left;
    p.y = top;
    p.width = width;
    p.height = height;
    return true;
}

bool BoundingRegion::intersects(const BoundingRegionPtr& other) {
    const BoundingRegion& o = *other;
    const std::int32_t n = o.boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        const BoundingBox& b = o.boxAt(i);
        if (intersects(b.x, b.y, b.width, b.height)) return true;
    }
    return false;
}

bool BoundingRegion::intersects(double bx, double by, double bwidth, double bheight) {
    const std::int32_t n = boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (meets(bx, by, bwidth, bheight, boxAt(i))) return true;
    }
    return false;
}

bool BoundingRegion::intersects(const BoundingBoxPtr& box) {
    const BoundingBox& b = *box;
    return intersects(b.x, b.y, b.width, b.height);
}

bool BoundingRegion::contains(double px, double py) {
    const std::int32_t n = boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (holds(boxAt(i), px, py)) return true;
    }
    return false;
}

bool BoundingRegion::contains(const BoundingBoxPtr& box) {
    const BoundingBox& r = *box;
    const std::int32_t n = boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        if (inside(r, boxAt(i))) return true;
    }
    return false;
}

bool BoundingRegion::containsAny(const DoublePointBufferPtr& points) {
    const DoublePointBuffer& b = *points;
    std::int32_t n = b.size;
    if (b.x.isNull() || b.y.isNull()) n = 0;
    if (n > 0 && b.x->length < n) n = b.x->length;
    if (n > 0 && b.y->length < n) n = b.y->length;
    for (std::int32_t i = 0; i < n; ++i) {
        if (contains(b.x->data[i], b.y->data[i])) return true;
    }
    return false;
}

void BoundingRegion::intersect(const BoundingRegionPtr& other) {
    const BoundingRegion& o = *other;
    const std::int32_t m = o.boxesInUse();
    const std::int32_t n = boxesInUse();
    for (std::int32_t j = 0; j < m; ++j) {
        const BoundingBoxPtr clip = (*o.boxes)[j];
        for (std::int32_t i = 0; i < n; ++i) (*boxes)[i]->intersect(clip);
    }
}

void BoundingRegion::getGeometry(const DoubleGeometryPtr& out) {
    DoubleGeometry& g = *out;
    g.clear();
    const std::int32_t n = boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        const BoundingBox& b = boxAt(i);
        g.addPoint(DoubleGeometry::KIND_AREA, b.x, b.y);
        g.addPoint(DoubleGeometry::KIND_CONTINUE, b.x + b.width, b.y);
        g.addPoint(DoubleGeometry::KIND_CONTINUE, b.x + b.width, b.y + b.height);
        g.addPoint(DoubleGeometry::KIND_CONTINUE, b.x, b.y + b.height);
    }
}

void BoundingRegion::getBoundingBox(const BoundingBoxPtr& out) {
    out->clear();
    const std::int32_t n = boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) out->extend((*boxes)[i]);
}

std::int32_t BoundingRegion::isDoubleGeometry() { return 0; }

lang::StringPtr BoundingRegion::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    const std::int32_t n = boxesInUse();
    for (std::int32_t i = 0; i < n; ++i) {
        text->append('[')->append((*boxes)[i]->toString())->append(lang::String::fromUTF8("] "));
    }
    return text->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(BoundingRegion)

}  // namespace com::kest::map::tarnel::geo
