#include "toolkit/geo/Interval.h"

#include "tolv/base/java/lang/Double.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;

Interval::~Interval() = default;

lang::StringPtr Interval::toString() {
    if (min > max) return lang::String::fromUTF8("infinite");
    return "[" + lang::Double::toString(min) + ", " + lang::Double::toString(max) + "]";
}

bool Interval::contains(double v) { return min <= v && v <= max; }

bool Interval::isOutside(double v) { return v < min || v > max; }

bool Interval::isValid() { return min <= max; }

void Interval::extend(const IntervalPtr& other) {
    if (!isValid()) {
        min = other->min;
        max = other->max;
        return;
    }
    if (!other->isValid()) return;
    if (other->min < min) min = other->min;
    if (other->max > max) max = other->max;
}

TOLV_REGISTER_CLASS_AT_LOAD(Interval)

}  // namespace com::kest::map::tarnel::geo
