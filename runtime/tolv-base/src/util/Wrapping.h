#pragma once
// Integers that wrap in two's complement on overflow, as the calendar and zone arithmetic
// requires: sums, differences, products and negation go through the unsigned type, so no field
// value a caller sets can make an expression undefined. Division and remainder truncate; the one
// overflowing quotient (the minimum by -1) gives the minimum, and its remainder 0.
#include <cstdint>
#include <type_traits>

namespace tolv::base::java::util {

template <class T>
struct Wrapping {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>);
    using U = std::make_unsigned_t<T>;

    T v;

    // From any integer that fits without narrowing, and from the narrower wrapping type.
    template <class S>
        requires(std::is_integral_v<S> && sizeof(S) <= sizeof(T))
    constexpr Wrapping(S value) noexcept : v(static_cast<T>(value)) {}
    template <class S>
        requires(sizeof(S) < sizeof(T))
    constexpr Wrapping(Wrapping<S> value) noexcept : v(value.v) {}

    friend constexpr Wrapping operator+(Wrapping a, Wrapping b) noexcept { return make(U(a.v) + U(b.v)); }
    friend constexpr Wrapping operator-(Wrapping a, Wrapping b) noexcept { return make(U(a.v) - U(b.v)); }
    friend constexpr Wrapping operator*(Wrapping a, Wrapping b) noexcept { return make(U(a.v) * U(b.v)); }
    friend constexpr Wrapping operator-(Wrapping a) noexcept { return make(U(0) - U(a.v)); }
    // The divisor is never 0 here: every divisor is a constant or a length of at least 1.
    friend constexpr Wrapping operator/(Wrapping a, Wrapping b) noexcept { return b.v == -1 ? -a : Wrapping(a.v / b.v); }
    friend constexpr Wrapping operator%(Wrapping a, Wrapping b) noexcept { return b.v == -1 ? Wrapping(0) : Wrapping(a.v % b.v); }

    friend constexpr bool operator==(Wrapping a, Wrapping b) noexcept { return a.v == b.v; }
    friend constexpr auto operator<=>(Wrapping a, Wrapping b) noexcept { return a.v <=> b.v; }

    Wrapping& operator+=(Wrapping b) noexcept { return *this = *this + b; }
    Wrapping& operator-=(Wrapping b) noexcept { return *this = *this - b; }

private:
    static constexpr Wrapping make(U bits) noexcept { return Wrapping(static_cast<T>(bits)); }
};

using WrapInt = Wrapping<std::int32_t>;
using WrapLong = Wrapping<std::int64_t>;

// The low 32 bits, as Java's narrowing of a long to an int.
constexpr WrapInt lowWord(WrapLong x) noexcept { return WrapInt(static_cast<std::int32_t>(x.v)); }

}  // namespace tolv::base::java::util
