#include "toolkit/geo/DoublePoint.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/geo/PointText.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;

DoublePoint::~DoublePoint() = default;

bool DoublePoint::equals(const lang::ObjectPtr& other) {
    if (!instanceOf(other, classInfo().get())) return false;
    const DoublePoint* p = static_cast<DoublePoint*>(other.get());
    return p->x == x && p->y == y;
}

lang::StringPtr DoublePoint::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    appendPointText(text, x, y);
    return text->toString();
}

void DoublePoint::set(const DoublePointPtr& other) {
    x = other->x;
    y = other->y;
}

TOLV_REGISTER_CLASS_AT_LOAD(DoublePoint)

}  // namespace com::kest::map::tarnel::geo
