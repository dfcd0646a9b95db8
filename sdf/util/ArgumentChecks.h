#pragma once
// Arguments the toolkit's containers and text tools refuse before anything changes: a null
// reference (NullPointerException without a message) and an index or count outside an array
// (ArrayIndexOutOfBoundsException), so that no wrong argument reaches memory outside an array.
#include <cstdint>

namespace com::kest::sdf::util {

[[noreturn]] void throwNullPointer();
[[noreturn]] void throwIndexOutOfBounds(std::int32_t index);

// Works for object and interface references alike.
template <class Reference>
const Reference& nonNull(const Reference& reference) {
    if (reference.isNull()) throwNullPointer();
    return reference;
}

}  // namespace com::kest::sdf::util
