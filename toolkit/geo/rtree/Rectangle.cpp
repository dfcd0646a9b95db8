#include "toolkit/geo/rtree/Rectangle.h"

#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace lang = java::lang;

Rectangle::~Rectangle() = default;

lang::StringPtr Rectangle::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append(u'(')->append(x1)->append(u',')->append(y1)->append(lang::String::fromUTF8(") -> ("));
    text->append(x2)->append(u',')->append(y2)->append(u')');
    return text->toString();
}

void Rectangle::clear() { x1 = y1 = x2 = y2 = EMPTY; }

void Rectangle::add(const RectanglePtr& other) {
    const Rectangle& o = *other;
    if (x1 == EMPTY) {
        x1 = o.x1;
        y1 = o.y1;
        x2 = o.x2;
        y2 = o.y2;
        return;
    }
    if (o.x1 < x1) x1 = o.x1;
    if (o.y1 < y1) y1 = o.y1;
    if (o.x2 > x2) x2 = o.x2;
    if (o.y2 > y2) y2 = o.y2;
}

TOLV_REGISTER_CLASS_AT_LOAD(Rectangle)

}  // namespace com::kest::map::tarnel::geo::rtree
