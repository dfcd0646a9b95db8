#pragma once
// Digit texts and the integer text and parsing algorithms shared by Integer and Long.
#include <cstddef>
#include <cstdint>

#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang::detail {

// "0123456789abcdefghijklmnopqrstuvwxyz".
extern const char16_t kDigits[36];

// Radix text of a 64-bit value; a radix outside 2..36 counts as 10.
StringPtr integerText(std::int64_t value, std::int32_t radix);

// Digits after an optional "-", within [minimum, maximum]; NumberFormatException otherwise.
std::int64_t parseInteger(const StringPtr& s, std::int32_t radix, std::int64_t minimum, std::int64_t maximum);

// Room for the fixed text of every finite double.
inline constexpr std::size_t kFixedTextCapacity = 512;

// The "%.6f" digits of a finite value, without trailing zeros and without a trailing point, into
// a buffer of kFixedTextCapacity characters; returns the length. Independent of the process locale.
std::size_t fixedText(double value, char* buffer);

}  // namespace tolv::base::java::lang::detail
