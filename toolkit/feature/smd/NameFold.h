#pragma once
// The process-wide fold of names for prefix search: accents and case of the units below 1024
// folded away, '#', '-' and '/' to a space; units from 1024 up stay as they are.
#include <array>

#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::smd {

// Made once, on first use, thread-safely.
const std::array<char16_t, 1024>& nameFoldMap();
// A new String: every unit below 1024 replaced through the map.
::tolv::base::java::lang::StringPtr foldName(const ::tolv::base::java::lang::StringPtr& text);

}  // namespace com::kest::map::tarnel::feature::smd
