#pragma once
// 32-bit integer wrapper, its texts and its parser.
#include <cstdint>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Integer, NumberPtr);
class Integer : public Extends<Integer, Number> {
    TOLV_CLASS(Integer, "tolv.base.java.lang.Integer", None)
public:
    static constexpr std::int32_t MIN_VALUE = INT32_MIN;
    static constexpr std::int32_t MAX_VALUE = INT32_MAX;

    explicit Integer(std::int32_t value) : value_(value) {}
    Integer(const Integer&) = default;
    ~Integer() override;

    TOLV_NUMBER_VALUE_OPERATIONS

    // Decimal for radix 10; a radix outside 2..36 counts as 10; lower-case digits, a minus sign
    // before the magnitude of a negative value.
    static StringPtr toString(std::int32_t i, std::int32_t radix = 10);
    static StringPtr toHexString(std::int32_t i);
    // Digits of the radix after an optional "-"; no "+", no blanks. NumberFormatException otherwise.
    static std::int32_t parseInt(const StringPtr& s, std::int32_t radix = 10);
    static IntegerPtr valueOf(const StringPtr& s);

private:
    std::int32_t value_;
};

}  // namespace tolv::base::java::lang
