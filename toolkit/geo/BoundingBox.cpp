#include "toolkit/geo/BoundingBox.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using lang::Double;

BoundingBox::BoundingBox() : x(Double::MAX_VALUE), y(Double::MAX_VALUE), width(-1.0), height(-1.0) {}

BoundingBox::BoundingBox(const BoundingBoxPtr& other)
    : x(other->x), y(other->y), width(other->width), height(other->height) {}

BoundingBox::~BoundingBox() = default;

bool BoundingBox::intersects(const BoundingBoxPtr& other) {
    return !(other->x + other->width < x || other->y + other->height < y || x + width < other->x ||
             y + height < other->y);
}

bool BoundingBox::intersects(const BoundingBoxPtr& other, double dx, double dy) {
    return !(other->x + other->width + dx < x || x + width + dx < other->x || other->y + other->height + dy < y ||
             y + height + dy < other->y);
}

void BoundingBox::intersect(const BoundingBoxPtr& other) {
    const double left = x > other->x ? x : other->x;
    const double top = y > other->y ? y : other->y;
    const double right = x + width < other->x + other->width ? x + width : other->x + other->width;
    const double bottom = y + height < other->y + other->height ? y + height : other->y + other->height;
    x = left;
    y = top;
    width = right - left;
    height = bottom - top;
}

bool BoundingBox::equals(const lang::ObjectPtr& other) {
    if (!instanceOf(other, classInfo().get())) return false;
    const BoundingBox* b = static_cast<BoundingBox*>(other.get());
    return b->x == x && b->y == y && b->width == width && b->height == height;
}

namespace {
// Math::round saturates, so the empty box's MAX_VALUE prints as a fixed large number.
lang::StringPtr rounded(double v) {
    return Double::toString(static_cast<double>(lang::Math::round(v * 100000.0)) * 1e-05);
}
}  // namespace

lang::StringPtr BoundingBox::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append(rounded(x))->append(lang::String::fromUTF8(", "))->append(rounded(y));
    text->append(lang::String::fromUTF8(", "))->append(rounded(width));
    text->append(lang::String::fromUTF8(", "))->append(rounded(height));
    return text->toString();
}

void BoundingBox::set(const BoundingBoxPtr& other) {
    const BoundingBox& o = *other;
    x = o.x;
    y = o.y;
    width = o.width;
    height = o.height;
}

void BoundingBox::clear() {
    x = Double::MAX_VALUE;
    y = Double::MAX_VALUE;
    width = -1.0;
    height = -1.0;
}

void BoundingBox::setPoint(double px, double py) {
    x = px;
    y = py;
    width = 0.0;
    height = 0.0;
}

void BoundingBox::extend(double px, double py) {
    if (width < 0.0) {
        setPoint(px, py);
    } else {
        extendNonEmpty(px, py);
    }
}

void BoundingBox::extendNonEmpty(double px, double py) {
    const double dx = px - x;
    if (dx < 0.0) {
        width -= dx;
        x = px;
    } else if (width < dx) {
        width = dx;
    }
    const double dy = py - y;
    if (dy < 0.0) {
        height -= dy;
        y = py;
    } else if (height < dy) {
        height = dy;
    }
}

void BoundingBox::extend(const DoublePointPtr& p) {
    if (!p.isNull()) extend(p->x, p->y);
}

void BoundingBox::extend(const BoundingBoxPtr& other) {
    const BoundingBox& o = *other;
    if (o.width < 0.0) return;
    if (width < 0.0) {
        set(other);
        return;
    }
    if (o.x < x) {
        width = (x + width) - o.x;
        x = o.x;
    }
    if (o.y < y) {
        height = (y + height) - o.y;
        y = o.y;
    }
    if (o.x + o.width > x + width) width = o.x + o.width - x;
    if (o.y + o.height > y + height) height = o.y + o.height - y;
}

bool BoundingBox::contains(const BoundingBoxPtr& other) const {
    const BoundingBox& o = *other;
    return x <= o.x && y <= o.y && o.x + o.width <= x + width && o.y + o.height <= y + height;
}

bool BoundingBox::contains(const DoublePointPtr& p) const { return contains(p->x, p->y); }

bool BoundingBox::contains(double px, double py) const {
    return x <= px && y <= py && px <= x + width && py <= y + height;
}

void BoundingBox::grow(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2.0 * dx;
    height += 2.0 * dy;
}

void BoundingBox::grow(double d) { grow(d, d); }

bool BoundingBox::isEmpty() const { return width < 0.0 || height < 0.0; }

double BoundingBox::getMaxSize() const { return width > height ? width : height; }

TOLV_REGISTER_CLASS_AT_LOAD(BoundingBox)

}  // namespace com::kest::map::tarnel::geo
