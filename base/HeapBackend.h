#pragma once

namespace com::kest::base {

// A source of memory blocks: the private heap operations of a backend.
class HeapBackend {
public:
    virtual ~HeapBackend() = default;
    virtual void* allocate(unsigned int n) = 0;
    virtual void free(void* p) = 0;
    virtual void* reallocate(void* p, unsigned int n) = 0;
};

}  // namespace com::kest::base
