#include "tolv/base/java/lang/Math.h"

#include <cmath>

#include "base/Saturate.h"

namespace tolv::base::java::lang {

Math::~Math() = default;

double Math::sin(double x) { return std::sin(x); }
double Math::cos(double x) { return std::cos(x); }
double Math::tan(double x) { return std::tan(x); }
double Math::asin(double x) { return std::asin(x); }
double Math::acos(double x) { return std::acos(x); }
double Math::atan(double x) { return std::atan(x); }
double Math::exp(double x) { return std::exp(x); }
double Math::log(double x) { return std::log(x); }
double Math::sqrt(double x) { return std::sqrt(x); }
double Math::ceil(double x) { return std::ceil(x); }
double Math::floor(double x) { return std::floor(x); }
double Math::atan2(double y, double x) { return std::atan2(y, x); }
double Math::IEEEremainder(double x, double y) { return std::fmod(x, y); }

std::int32_t Math::round(float x) {
    const float shifted = x + 0.5f;
    return com::kest::base::saturatingCast<std::int32_t>(std::floor(static_cast<double>(shifted)));
}

std::int64_t Math::round(double x) { return com::kest::base::saturatingCast<std::int64_t>(std::floor(x + 0.5)); }

std::int32_t Math::abs(std::int32_t x) {
    return x < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(x)) : x;
}

double Math::abs(double x) { return x < 0 ? -x : x; }

std::int32_t Math::max(std::int32_t a, std::int32_t b) { return a >= b ? a : b; }
std::int32_t Math::min(std::int32_t a, std::int32_t b) { return a <= b ? a : b; }
std::int64_t Math::min(std::int64_t a, std::int64_t b) { return a <= b ? a : b; }

double Math::max(double a, double b) {
    if (std::isnan(a)) return a;
    if (a == 0 && b == 0 && std::signbit(a)) return b;
    return a >= b ? a : b;
}

double Math::min(double a, double b) {
    if (std::isnan(a)) return a;
    if (a == 0 && b == 0 && std::signbit(b)) return b;
    return a <= b ? a : b;
}

TOLV_REGISTER_CLASS_AT_LOAD(Math)

}  // namespace tolv::base::java::lang
