#include "runtime/platform/HeapPrimitives.h"

#include <cstdlib>

namespace com::kest::platform {

void* heapAllocate(std::size_t size) { return std::malloc(size); }
void* heapReallocate(void* p, std::size_t size) { return std::realloc(p, size); }
void heapFree(void* p) { std::free(p); }

}  // namespace com::kest::platform
