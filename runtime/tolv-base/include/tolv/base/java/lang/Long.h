#pragma once
// 64-bit integer wrapper, its texts and its parser. The 64-bit forms take int64_t and also
// long long, which is a distinct type here.
#include <cstdint>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Long, NumberPtr);
class Long : public Extends<Long, Number> {
    TOLV_CLASS(Long, "tolv.base.java.lang.Long", None)
public:
    static constexpr std::int64_t MIN_VALUE = INT64_MIN;
    static constexpr std::int64_t MAX_VALUE = INT64_MAX;

    explicit Long(std::int64_t value) : value_(value) {}
    explicit Long(long long value) : value_(static_cast<std::int64_t>(value)) {}
    Long(const Long&) = default;
    ~Long() override;

    TOLV_NUMBER_VALUE_OPERATIONS

    // A radix outside 2..36 counts as 10; lower-case digits.
    static StringPtr toString(std::int64_t i, std::int32_t radix = 10);
    static StringPtr toString(long long i, std::int32_t radix = 10) {
        return toString(static_cast<std::int64_t>(i), radix);
    }
    static std::int64_t parseLong(const StringPtr& s, std::int32_t radix = 10);

private:
    std::int64_t value_;
};

}  // namespace tolv::base::java::lang
