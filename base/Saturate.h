#pragma once
// Double-to-integer conversion as the device's hardware did it: truncation toward zero, the
// type's limit beyond its range, and 0 for NaN. And 64-bit sums and differences that stop at the
// limits, for times plus delays that may be as large as the type allows.
#include <cmath>
#include <cstdint>
#include <limits>

namespace com::kest::base {

template <typename Int>
constexpr Int saturatingCast(double value) noexcept {
    static_assert(std::is_same_v<Int, std::int32_t> || std::is_same_v<Int, std::uint32_t> ||
                  std::is_same_v<Int, std::int64_t>);
    if (value != value) return 0;
    // Both limits as doubles: the minimum is a power of two (exact), the bound above is max + 1.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double highExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (value >= highExclusive) return std::numeric_limits<Int>::max();
    if (value <= low) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace com::kest::base
