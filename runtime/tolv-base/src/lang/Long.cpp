#include "tolv/base/java/lang/Long.h"

#include "NumberText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

Long::~Long() = default;

std::int32_t Long::hashCode() {
    const auto bits = static_cast<std::uint64_t>(value_);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

bool Long::equals(const ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) && static_cast<Long*>(other.get())->longValue() == value_;
}

StringPtr Long::toString() { return String::valueOf(value_); }

std::int32_t Long::intValue() { return static_cast<std::int32_t>(value_); }
std::int64_t Long::longValue() { return value_; }
float Long::floatValue() { return static_cast<float>(value_); }
double Long::doubleValue() { return static_cast<double>(value_); }
std::int8_t Long::byteValue() { return static_cast<std::int8_t>(value_); }
std::int16_t Long::shortValue() { return static_cast<std::int16_t>(value_); }

StringPtr Long::toString(std::int64_t i, std::int32_t radix) { return detail::integerText(i, radix); }

std::int64_t Long::parseLong(const StringPtr& s, std::int32_t radix) {
    return detail::parseInteger(s, radix, MIN_VALUE, MAX_VALUE);
}

TOLV_REGISTER_CLASS_AT_LOAD(Long)

}  // namespace tolv::base::java::lang
