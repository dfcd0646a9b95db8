#pragma once
// 16-bit integers: the class object and the parser; no instances are made.
#include <cstdint>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Short, NumberPtr);
class Short : public Extends<Short, Number> {
    TOLV_CLASS(Short, "tolv.base.java.lang.Short", None)
public:
    static constexpr std::int16_t MIN_VALUE = INT16_MIN;
    static constexpr std::int16_t MAX_VALUE = INT16_MAX;

    ~Short() override;
    // parseInt; a value outside the 16-bit range throws NumberFormatException without a message.
    static std::int16_t parseShort(const StringPtr& s, std::int32_t radix = 10);

private:
    Short() = default;
};

}  // namespace tolv::base::java::lang
