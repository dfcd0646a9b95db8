#pragma once
// The one process-wide byte allocator: every block of the library goes through it.
#include "base/Export.h"

namespace com::kest::base {

class KESTByteAllocator {
public:
    // p null: a new block of n bytes; n 0: frees p and yields null; otherwise resizes p.
    // Null when the block cannot be had (a failed resize leaves p valid). Never throws.
    VELMO_EXPORT void* reallocate(void* p, unsigned int n);
    void* allocate(unsigned int n, const void* hint = nullptr);
    VELMO_EXPORT void deallocate(void* p);
};

VELMO_EXPORT KESTByteAllocator& getKESTByteAllocator();

}  // namespace com::kest::base

// For C callers (the projection library's allocation hooks): getKESTByteAllocator().reallocate(p, n).
extern "C" void* reallocBytes(void* p, unsigned int n);
