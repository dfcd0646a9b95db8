#include "toolkit/layout/labeling/LabelConstraint.h"

#include <cstring>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;
using util::buffer::ObjectBuffer;
using util::buffer::ObjectBufferPtr;

namespace {

constexpr std::int64_t kMaxValues = 2147483647;

// Spare constraints, made on first use; obtain and recycle hold its monitor and call nothing under
// it: one of the object pools among the leaf locks of the lock order in FeatureDatabase.h.
const ObjectBufferPtr& pool() {
    static const ObjectBufferPtr buffer(new ObjectBuffer());
    return buffer;
}

bool boxTest(const LabelConstraint& c, double x1, double y1, double x2, double y2) {
    if (x2 < c.minX || y2 < c.minY || x1 > c.maxX || y1 > c.maxY) return false;
    if (c.boxCount <= 0) return true;
    const double* b = c.boxes->data;
    const std::int32_t values = c.boxCount * 4;
    for (std::int32_t i = 0; i < values; i += 4) {
        if (x2 >= b[i] && y2 >= b[i + 1] && x1 <= b[i + 2] && y1 <= b[i + 3]) return true;
    }
    return false;
}

void appendDouble(const lang::StringBufferPtr& sb, double d) { sb->append(lang::Double::toString(d)); }

}  // namespace

LabelConstraint::~LabelConstraint() = default;

lang::StringPtr LabelConstraint::toString() {
    const lang::StringBufferPtr sb(new lang::StringBuffer());
    appendDouble(sb, minX);
    sb->append(u',');
    appendDouble(sb, minY);
    sb->append(u' ');
    appendDouble(sb, maxX);
    sb->append(u' ');
    appendDouble(sb, maxY);
    sb->append(u'\n');
    for (std::int32_t i = 0; i < boxCount; ++i) {
        const double* b = boxes->data + static_cast<std::ptrdiff_t>(i) * 4;
        for (int k = 0; k < 4; ++k) {
            if (k > 0) sb->append(u',');
            appendDouble(sb, b[k]);
        }
        sb->append(u'\n');
    }
    return sb->toString();
}

void LabelConstraint::resetBoxes() { boxCount = 0; }

void LabelConstraint::clearBoxes() { boxCount = 0; }

void LabelConstraint::addBox(double x, double y, double width, double height) {
    const std::int64_t needed = (static_cast<std::int64_t>(boxCount) + 1) * 4;
    const std::int64_t length = boxes.isNull() ? 0 : boxes->length;
    if (needed > length) {
        std::int64_t grown = length == 0 ? 4 : length;
        while (grown < needed) grown *= 2;
        if (grown > kMaxValues) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
        const lang::DoubleArrayPtr bigger(new lang::DoubleArray(static_cast<std::int32_t>(grown)));
        if (boxCount > 0) {
            std::memcpy(bigger->data, boxes->data, static_cast<std::size_t>(boxCount) * 4 * sizeof(double));
        }
        boxes = bigger;
    }
    const double right = x + width;
    const double bottom = y + height;
    double* b = boxes->data + static_cast<std::ptrdiff_t>(boxCount) * 4;
    b[0] = x;
    b[1] = y;
    b[2] = right;
    b[3] = bottom;
    if (++boxCount == 1) {
        minX = x;
        minY = y;
        maxX = right;
        maxY = bottom;
        return;
    }
    if (x < minX) minX = x;
    if (y < minY) minY = y;
    if (right > maxX) maxX = right;
    if (bottom > maxY) maxY = bottom;
}

void LabelConstraint::set(const geo::BoundingBoxPtr& box) {
    const geo::BoundingBox& b = *box;
    set(b.x, b.y, b.width, b.height);
}

void LabelConstraint::set(double x, double y, double width, double height) {
    minX = x;
    minY = y;
    maxX = x + width;
    maxY = y + height;
    boxCount = 0;
}

void LabelConstraint::paintOutline(const render::RenderEnginePtr& engine, double dx, double dy) {
    render::RenderEngine& e = *engine;
    e.renderRectangle(minX - dx, minY - dy, (maxX - minX) + 2 * dx, (maxY - minY) + 2 * dy);
    for (std::int32_t i = 0; i < boxCount; ++i) {
        const double* b = boxes->data + static_cast<std::ptrdiff_t>(i) * 4;
        e.renderRectangle(b[0] - dx, b[1] - dy, (b[2] - b[0]) + 2 * dx, (b[3] - b[1]) + 2 * dy);
    }
}

void LabelConstraint::paintOutline(const render::RenderEnginePtr& engine) { paintOutline(engine, 0.0, 0.0); }

bool LabelConstraint::intersects(double x1, double y1, double x2, double y2) const {
    return boxTest(*this, x1, y1, x2, y2);
}

bool LabelConstraint::intersects(const LabelConstraintPtr& other, double distance) const {
    const LabelConstraint& o = *other;
    if (!boxTest(*this, o.minX - distance, o.minY - distance, o.maxX + distance, o.maxY + distance)) return false;
    if (o.boxCount <= 0) return true;
    const double* b = o.boxes->data;
    const std::int32_t values = o.boxCount * 4;
    for (std::int32_t i = 0; i < values; i += 4) {
        if (boxTest(*this, b[i] - distance, b[i + 1] - distance, b[i + 2] + distance, b[i + 3] + distance)) {
            return true;
        }
    }
    return false;
}

bool LabelConstraint::intersects(const LabelConstraintPtr& other) const { return intersects(other, 0.0); }

LabelConstraintPtr LabelConstraint::obtain() {
    {
        const ObjectBufferPtr& spare = pool();
        const lang::MonitorGuard guard(spare);
        if (spare->size > 0) {
            const std::int32_t last = spare->size - 1;
            const LabelConstraintPtr c(spare->array->data[last]);
            spare->array->data[last] = nullptr;
            spare->size = last;
            return c;
        }
    }
    return LabelConstraintPtr(new LabelConstraint());
}

void LabelConstraint::recycle(const LabelConstraintPtr& c) {
    if (c.isNull()) return;
    const ObjectBufferPtr& spare = pool();
    const lang::MonitorGuard guard(spare);
    spare->add(c);
}

TOLV_REGISTER_CLASS_AT_LOAD(LabelConstraint)

}  // namespace com::kest::map::tarnel::layout::labeling
