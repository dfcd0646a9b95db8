#pragma once
// SHA-256 (FIPS 180-4) for checking embedded data against digests computed elsewhere.
#include <string>
#include <string_view>

namespace velmo::testsupport {

// Lower-case hexadecimal digest of the bytes.
std::string sha256Hex(std::string_view bytes);

}  // namespace velmo::testsupport
