#pragma once
// The process working directory, read on every call: any length, UTF-8, '/' separators.
#include <cstddef>

#include "base/Containers.h"

namespace com::kest::platform {

// The directory in buffer (size bytes, terminator included), or null. A null buffer is allocated
// with size bytes by malloc (the caller frees it); a failed allocation sets lastPlatformError 12,
// and a buffer that is too small gives null with lastPlatformError ERANGE.
char* getcwd(char* buffer, std::size_t size);

// The directory, or the empty text when it cannot be read.
com::kest::base::KString getCurrentDirectory();

}  // namespace com::kest::platform
