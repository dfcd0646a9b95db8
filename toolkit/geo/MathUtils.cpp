#include "toolkit/geo/MathUtils.h"

#include "tolv/base/java/lang/Double.h"

namespace com::kest::map::tarnel::geo {

using java::lang::Math;

MathUtils::~MathUtils() = default;

double MathUtils::cosDeg(double degrees) { return Math::cos(DEG_TO_RAD() * degrees); }

double MathUtils::acos(double x) {
    ensureClassInitialized();
    return Math::acos(x);
}

double MathUtils::asin(double x) {
    ensureClassInitialized();
    return Math::asin(x);
}

double MathUtils::atan2(double y, double x) {
    ensureClassInitialized();
    return Math::atan2(y, x);
}

double MathUtils::log(double x) {
    ensureClassInitialized();
    return Math::log(x);
}

double MathUtils::roundHalfUp(double x) {
    ensureClassInitialized();
    return static_cast<double>(Math::round(x));
}

std::int32_t MathUtils::decimalExponent(double x) {
    ensureClassInitialized();
    // The stepping never reaches [1, 10) from NaN or +infinity.
    if (!(x > 0.0) || x == java::lang::Double::POSITIVE_INFINITY) return 0;
    std::int32_t e = 0;
    for (;;) {
        if (x >= 1.0) {
            if (x < 10.0) return e;
            x *= 0.1;
            ++e;
        } else {
            x *= 10.0;
            --e;
        }
    }
}

double MathUtils::pow10(std::int32_t n) {
    ensureClassInitialized();
    double result = 1.0;
    // Once the product is infinite or 0 further steps leave it so: stop there.
    if (n > 0) {
        for (std::int32_t i = 0; i < n && result != java::lang::Double::POSITIVE_INFINITY; ++i) result *= 10.0;
    } else {
        for (std::int64_t i = 0; i < -static_cast<std::int64_t>(n) && result != 0.0; ++i) result *= 0.1;
    }
    return result;
}

double MathUtils::niceNumber(double x) {
    const double a = pow10(decimalExponent(x));
    const double b = 2.0 * pow10(decimalExponent(x * 0.5));
    const double c = 5.0 * pow10(decimalExponent(x * 0.2));
    if (a > b) return a > c ? a : c;
    return b > c ? b : c;
}

TOLV_REGISTER_CLASS_AT_LOAD(MathUtils)

}  // namespace com::kest::map::tarnel::geo
