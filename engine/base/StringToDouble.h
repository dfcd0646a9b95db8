#pragma once
// The engine's own decimal text-to-double conversion, independent of the process locale. It may
// differ from strtod in the last bit.
namespace com::kest::quor::base {

// Sets errno to ERANGE only when the decimal exponent's magnitude exceeds 511. Without digits the
// result is 0 and *end is text.
double stringToDouble(const char* text, const char** end = nullptr);

// stringToDouble of the whole text: true when it was used up.
bool toDouble(const char* text, double& out);

}  // namespace com::kest::quor::base
