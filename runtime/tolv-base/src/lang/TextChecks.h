#pragma once
// Index checks shared by String and StringBuffer.
#include <cstdint>

#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang::detail {

// StringIndexOutOfBoundsException with "String index out of range: " and the index.
[[noreturn]] void throwStringIndex(std::int32_t index);
// StringIndexOutOfBoundsException without a message.
[[noreturn]] void throwStringIndex();

// The range checks of String's char-array constructor: offset below 0, then count below 0, then
// an end beyond the array (reported as offset + count).
void checkTextRange(std::int32_t arrayLength, std::int32_t offset, std::int32_t count);

}  // namespace tolv::base::java::lang::detail
