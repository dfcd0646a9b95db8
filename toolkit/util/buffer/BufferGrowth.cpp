#include "toolkit/util/buffer/BufferGrowth.h"

#include <limits>

#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"

namespace com::kest::map::tarnel::util::buffer {

namespace lang = ::tolv::base::java::lang;

std::int32_t grownCapacity(std::int32_t length, std::int64_t minimum) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t capacity = length < 2 ? 2 : length;
    while (capacity < minimum) capacity += capacity / 2;
    if (capacity > kMax) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    return static_cast<std::int32_t>(capacity);
}

void checkCapacity(std::int32_t n) {
    if (n < 0) throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
}

}  // namespace com::kest::map::tarnel::util::buffer
