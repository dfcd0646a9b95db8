#pragma once
// The quick part of UTF-8 to the runtime's chars (UTF-16LE units): glibc's iconv decodes through
// UCS-4 in two passes, several times slower than the readers need, so runs of ASCII and of
// well-formed characters are decoded here and iconv takes over at the first byte this does not.
#include <cstddef>

namespace tolv::base::java::io::detail {

// Decodes from in into out, advancing both, while the input holds well-formed characters (no
// overlong forms, surrogates or values past U+10FFFF) and the output has room for them. Returns
// E2BIG, as iconv does, when the next character is well-formed and finds no room (one unit, or two
// for a surrogate pair); else 0, having stopped at the end of the input or before the first byte
// of anything else (an ill-formed or cut-off sequence), which is iconv's to judge. What it decodes
// is exactly what iconv gives for the same bytes.
int decodeUtf8Run(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out, std::size_t& outLeft) noexcept;

}  // namespace tolv::base::java::io::detail
