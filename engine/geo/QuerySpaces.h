#pragma once
// The rewrite of a raw geocoder query before it is tokenized: typographic blanks become blanks,
// dashes and minus signs "-", full-width and small semicolons ";"; and the cut that bounds the
// work of one query.
#include <cstddef>

#include "base/Containers.h"

namespace com::kest::quor::geo {

// Only well-formed UTF-8 sequences are decoded and mapped; every other byte is copied unchanged.
// The text never grows.
void normalizeQuerySpaces(com::kest::base::KString& text);

inline constexpr std::size_t kQueryBytes = 1024;

// Keeps the first kQueryBytes bytes, less the start of a well-formed sequence they would split.
void cutQuery(com::kest::base::KString& text);

}  // namespace com::kest::quor::geo
