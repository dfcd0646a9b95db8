#pragma once
// A closed range of doubles; min > max is the empty interval. No ordering check is made.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::geo {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Interval, java::lang::ObjectPtr);
class Interval : public java::lang::Extends<Interval, java::lang::Object> {
    TOLV_CLASS(Interval, "com.kest.map.tarnel.geo.Interval", Default)
public:
    // The empty interval [1, -1].
    Interval() = default;
    Interval(double minimum, double maximum) : min(minimum), max(maximum) {}
    Interval(const Interval&) = default;
    ~Interval() override;

    // "infinite" when min > max, else "[min, max]" in the runtime's double text.
    java::lang::StringPtr toString() override;

    virtual bool contains(double v);
    virtual bool isOutside(double v);
    virtual bool isValid();
    // The smallest interval covering both; an invalid one (NaN bounds included) covers nothing.
    virtual void extend(const IntervalPtr& other);

    double min = 1.0;
    double max = -1.0;
};

}  // namespace com::kest::map::tarnel::geo
