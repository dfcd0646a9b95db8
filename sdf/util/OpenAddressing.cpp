#include "sdf/util/OpenAddressing.h"

#include <cstdint>
#include <limits>

#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::util::slots {

namespace lang = ::tolv::base::java::lang;

namespace {
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void throwError(const char* message) {
    throw lang::ErrorPtr(new lang::Error(lang::String::fromUTF8(message)));
}
}  // namespace

void checkArguments(std::int32_t capacity, std::int32_t loadFactor) {
    if (capacity <= 0) throwError("Initial capacity is <= 0");
    if (loadFactor <= 0) throwError("Load Factor is <= 0");
}

std::int32_t thresholdOf(std::int32_t loadFactor, std::int32_t capacity) {
    const std::int64_t t = std::int64_t{loadFactor} * capacity / 100;
    return static_cast<std::int32_t>(t > kMaxInt ? kMaxInt : t);
}

std::int32_t doubledCapacity(std::int32_t capacity) {
    const std::int64_t doubled = std::int64_t{capacity} * 2;
    if (doubled > kMaxInt) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    return static_cast<std::int32_t>(doubled);
}

void throwInconsistent() { throwError("Inconsistent Hashtable"); }

}  // namespace com::kest::sdf::util::slots
