#pragma once
// The "TypeCode." declarations of map headers, recorded in the type codes' entries.
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::base {

// Records one header entry "TypeCode.<code>" = "<local number><c><skipped>|<shapes>|<name types>"
// for the map of mapIndex and returns the code. Any other key, and running out of memory, give
// the null type code.
const char* defineMapTypeCode(const com::kest::base::KString& key, std::uint16_t mapIndex,
                              const com::kest::base::KString& value);

// Gives the code the next line-type index unless it has one; once 65536 line types exist no
// further index is given, so an index never wraps onto another code.
void registerLineTypeCode(const char* typeCode);

}  // namespace com::kest::quor::base
