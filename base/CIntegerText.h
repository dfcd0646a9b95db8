#pragma once
// Integer text in C notation, read as C's strtol/strtoul read it where long is 32 bits wide:
// leading white space, an optional sign, base 0 picking decimal, octal (leading 0) or hexadecimal
// ("0x"), saturation at the 32-bit limits, and *end set behind the last digit used (to text when
// there is none).
#include <cstdint>

namespace com::kest::base {

std::int32_t strtol32(const char* text, const char** end = nullptr, int base = 0);
// A leading '-' negates modulo 2^32 ("-1" gives 4294967295); overflow gives 4294967295.
std::uint32_t strtoul32(const char* text, const char** end = nullptr, int base = 0);

}  // namespace com::kest::base
