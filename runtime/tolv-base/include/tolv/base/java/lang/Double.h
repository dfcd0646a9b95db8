#pragma once
// 64-bit floating-point wrapper, its text form and its parser; neither depends on the process
// locale.
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Double, NumberPtr);
class Double : public Extends<Double, Number> {
    TOLV_CLASS(Double, "tolv.base.java.lang.Double", None)
public:
    static constexpr double MAX_VALUE = std::bit_cast<double>(0x7FEFFFFFFFFFFFFFull);
    static constexpr double MIN_VALUE = std::bit_cast<double>(0x0000000000000001ull);
    static constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();
    static constexpr double NEGATIVE_INFINITY = -std::numeric_limits<double>::infinity();
    static constexpr double NaN = std::bit_cast<double>(0x7FF8000000000000ull);

    explicit Double(double value) : value_(value) {}
    // The value of parseDouble of the text.
    explicit Double(const StringPtr& s);
    Double(const Double&) = default;
    ~Double() override;

    // Equality and hash use the raw bits: 0.0 and -0.0 differ; the integer values are truncated
    // towards zero, saturating, and NaN gives 0.
    TOLV_NUMBER_VALUE_OPERATIONS
    virtual bool isNaN();
    virtual bool isInfinite();

    // "nan", "+inf"/"-inf" beyond 1.7976e308, else the "%.6f" digits without trailing zeros and
    // without a trailing point.
    static StringPtr toString(double d);
    // The longest decimal prefix after C blanks, as atof reads it; 0 when there is none or for a
    // null text. Never throws.
    static double parseDouble(const StringPtr& s);
    // The same over units that need not be a String (a token inside a longer text).
    static double parseDouble(std::u16string_view units);
    static DoublePtr valueOf(const StringPtr& s);
    static bool isNaN(double d) noexcept { return d != d; }
    static bool isInfinite(double d) noexcept { return d == POSITIVE_INFINITY || d == NEGATIVE_INFINITY; }
    static std::int64_t doubleToLongBits(double d) noexcept;
    static double longBitsToDouble(const std::int64_t& bits) noexcept;

private:
    double value_;
};

}  // namespace tolv::base::java::lang
