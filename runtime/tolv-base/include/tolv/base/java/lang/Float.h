#pragma once
// 32-bit floating-point wrapper; texts and parsing go through Double's.
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Float, NumberPtr);
class Float : public Extends<Float, Number> {
    TOLV_CLASS(Float, "tolv.base.java.lang.Float", None)
public:
    static constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
    static constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();
    static constexpr float NaN = std::bit_cast<float>(0x7FC00000u);

    // The value narrowed to float.
    explicit Float(double value) : value_(static_cast<float>(value)) {}
    Float(const Float&) = default;
    ~Float() override;

    // Equality and hash use the raw bits: 0.0 and -0.0 differ; the integer values are truncated
    // towards zero, saturating, and NaN gives 0.
    TOLV_NUMBER_VALUE_OPERATIONS
    virtual bool isNaN();
    virtual bool isInfinite();

    // Double::toString of the value widened to double.
    static StringPtr toString(float f);
    static float parseFloat(const StringPtr& s);
    static float parseFloat(std::u16string_view units);
    static FloatPtr valueOf(const StringPtr& s);
    static bool isNaN(float f) noexcept { return f != f; }
    static bool isInfinite(float f) noexcept { return f == POSITIVE_INFINITY || f == NEGATIVE_INFINITY; }
    static std::int32_t floatToIntBits(float f) noexcept;
    static float intBitsToFloat(std::int32_t bits) noexcept;

private:
    float value_;
};

}  // namespace tolv::base::java::lang
