#pragma once
// Static helpers of layout arithmetic: the degree factors, trigonometry over the runtime's Math,
// rounding, the decimal exponent and the 1-2-5 step of the scale bar.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Math.h"

namespace com::kest::map::tarnel::geo {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(MathUtils, java::lang::ObjectPtr);
class MathUtils : public java::lang::Extends<MathUtils, java::lang::Object> {
    TOLV_CLASS(MathUtils, "com.kest.map.tarnel.geo.MathUtils", Default)
public:
    MathUtils() = default;
    MathUtils(const MathUtils&) = default;
    ~MathUtils() override;

    // Math::PI * (1 / 180) and 180 / Math::PI, each made on first use.
    TOLV_STATIC_FIELD(const double, DEG_TO_RAD, java::lang::Math::PI * (1.0 / 180.0))
    TOLV_STATIC_FIELD(const double, RAD_TO_DEG, 180.0 / java::lang::Math::PI)

    static double cosDeg(double degrees);
    static double acos(double x);
    static double asin(double x);
    static double atan2(double y, double x);
    static double log(double x);
    // floor(x + 0.5) through the runtime's saturating Math::round: NaN gives 0, values beyond
    // the 64-bit range the range's end.
    static double roundHalfUp(double x);
    // The power of ten of x's leading digit, stepping by products of 0.1 and 10.0; 0 for x <= 0,
    // NaN and +infinity.
    static std::int32_t decimalExponent(double x);
    // 1.0 multiplied n times by 10.0, or -n times by 0.1.
    static double pow10(std::int32_t n);
    // The largest of 1, 2 and 5 times a power of ten (as computed) that does not exceed x.
    static double niceNumber(double x);
};

}  // namespace com::kest::map::tarnel::geo
