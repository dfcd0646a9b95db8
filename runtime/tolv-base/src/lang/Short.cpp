#include "tolv/base/java/lang/Short.h"

#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NumberFormatException.h"

namespace tolv::base::java::lang {

Short::~Short() = default;

std::int16_t Short::parseShort(const StringPtr& s, std::int32_t radix) {
    const std::int32_t value = Integer::parseInt(s, radix);
    if (value < MIN_VALUE || value > MAX_VALUE) throw NumberFormatExceptionPtr(new NumberFormatException());
    return static_cast<std::int16_t>(value);
}

TOLV_REGISTER_CLASS_AT_LOAD(Short)

}  // namespace tolv::base::java::lang
