#pragma once
// A point of two doubles, in map or screen coordinates alike.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::geo {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(DoublePoint, java::lang::ObjectPtr);
class DoublePoint : public java::lang::Extends<DoublePoint, java::lang::Object> {
    TOLV_CLASS(DoublePoint, "com.kest.map.tarnel.geo.DoublePoint", Default)
public:
    // The point (0, 0).
    DoublePoint() = default;
    DoublePoint(double px, double py) : x(px), y(py) {}
    DoublePoint(const DoublePoint&) = default;
    ~DoublePoint() override;

    // True for any DoublePoint, derived classes included, with both coordinates equal (==).
    bool equals(const java::lang::ObjectPtr& other) override;
    // "(x,y)".
    java::lang::StringPtr toString() override;

    void set(const DoublePointPtr& other);

    double x = 0.0;
    double y = 0.0;
};

}  // namespace com::kest::map::tarnel::geo
