#pragma once
// Mathematical functions over the C runtime, with the runtime's own rounding, abs, max and min.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Math, ObjectPtr);
class Math : public Extends<Math, Object> {
    TOLV_CLASS(Math, "tolv.base.java.lang.Math", Default)
public:
    Math() = default;
    Math(const Math&) = default;
    ~Math() override;

    static constexpr double PI = 3.141592653589793;

    static double sin(double x);
    static double cos(double x);
    static double tan(double x);
    static double asin(double x);
    static double acos(double x);
    static double atan(double x);
    static double exp(double x);
    static double log(double x);
    static double sqrt(double x);
    static double ceil(double x);
    static double floor(double x);
    static double atan2(double y, double x);
    // fmod: the sign of x and a truncated quotient.
    static double IEEEremainder(double x, double y);
    // x + 0.5 in single precision, then floor; NaN gives 0 and values beyond the range the
    // nearest limit.
    static std::int32_t round(float x);
    static std::int64_t round(double x);
    // The smallest int stays negative.
    static std::int32_t abs(std::int32_t x);
    // -0.0 and NaN come back unchanged.
    static double abs(double x);
    static std::int32_t max(std::int32_t a, std::int32_t b);
    static std::int32_t min(std::int32_t a, std::int32_t b);
    static std::int64_t min(std::int64_t a, std::int64_t b);
    // A NaN in a wins; +0.0 is above -0.0; a NaN in b comes back from the comparison.
    static double max(double a, double b);
    static double min(double a, double b);
};

}  // namespace tolv::base::java::lang
