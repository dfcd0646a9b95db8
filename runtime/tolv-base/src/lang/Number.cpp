#include "tolv/base/java/lang/Number.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::lang {

Number::~Number() = default;

std::int32_t Number::intValue() { throwNotImplemented(); }

std::int64_t Number::longValue() { throwNotImplemented(); }

float Number::floatValue() { throwNotImplemented(); }

double Number::doubleValue() { throwNotImplemented(); }

std::int8_t Number::byteValue() { return static_cast<std::int8_t>(intValue()); }

std::int16_t Number::shortValue() { return static_cast<std::int16_t>(intValue()); }

TOLV_REGISTER_CLASS_AT_LOAD(Number)

}  // namespace tolv::base::java::lang
