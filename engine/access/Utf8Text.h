#pragma once
// Stepping through UTF-8 texts one code point at a time, over the engine's lenient decoder.
#include <cstdint>

#include "engine/access/UnicodeFolding.h"

namespace com::kest::quor::access {

// The code point that starts at p (p before end), moving p past it. No validation; a sequence cut
// by the end gives its lead byte alone, so p never passes end.
inline std::uint32_t utf8NextCodePoint(const char*& p, const char* end) {
    Utf8Reader reader(p, end);
    const std::uint32_t codePoint = reader.next();
    p = reinterpret_cast<const char*>(reader.position());
    return codePoint;
}

}  // namespace com::kest::quor::access
