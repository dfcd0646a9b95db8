#pragma once
// The block primitives under the private heap: the C library's heap, which never fails to exist.
#include <cstddef>

namespace com::kest::platform {

void* heapAllocate(std::size_t size);
void* heapReallocate(void* p, std::size_t size);
void heapFree(void* p);

}  // namespace com::kest::platform
