#pragma once
// UTF-8 to the runtime's chars (UTF-16LE units) without iconv: glibc decodes through UCS-4 in two
// passes, several times slower than the readers need. It keeps iconv's contract step for step, so
// the converters see the same results as from any other descriptor.
#include <cstddef>

namespace tolv::base::java::io::detail {

// Decodes from in into out, advancing both: 0 when all the input was taken, E2BIG when the next
// character finds no room (one unit, or two for a surrogate pair), EILSEQ at a byte that starts no
// well-formed character (overlong forms, surrogates and values past U+10FFFF included), EINVAL
// when the input ends inside a character whose bytes so far are a lead and continuation bytes.
int decodeUtf8(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out, std::size_t& outLeft) noexcept;

}  // namespace tolv::base::java::io::detail
