#pragma once
// The number forms of routing profile texts, read and written the same way under every process
// locale.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::routing {

// A whole decimal number with at most one sign, or inf, infinity, nan or nan(...) in any letter
// case. A magnitude beyond the double range fails; one below it gives a signed zero.
bool parseProfileDouble(std::string_view text, double& out);
// An optional sign and decimal digits only, magnitude at most 4294967295, taken modulo 2^32.
bool parseProfileInteger(std::string_view text, std::int32_t& out);
// "true", "false", or an integer that is true when not 0.
bool parseProfileBoolean(std::string_view text, bool& out);

// 17 significant digits, shortest exponent form: 0.1 gives "0.10000000000000001", 5.0 gives "5".
com::kest::base::KString profileNumberText(double value);

}  // namespace com::kest::quor::routing
