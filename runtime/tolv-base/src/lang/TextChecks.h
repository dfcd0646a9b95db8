#pragma once
// Checks of texts and indexes shared by String, StringBuffer and the file names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang::detail {

// StringIndexOutOfBoundsException with "String index out of range: " and the index.
[[noreturn]] void throwStringIndex(std::int32_t index);
// StringIndexOutOfBoundsException without a message.
[[noreturn]] void throwStringIndex();

// The range checks of String's char-array constructor: offset below 0, then count below 0, then
// an end beyond the array (reported as offset + count).
void checkTextRange(std::int32_t arrayLength, std::int32_t offset, std::int32_t count);

// The number of units before the first unpaired surrogate: the part of a text that UTF-8 can carry.
std::size_t pairedPrefix(std::u16string_view units);

}  // namespace tolv::base::java::lang::detail
