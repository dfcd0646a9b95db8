#include "base/KESTByteAllocator.h"

#include "base/PooledHeapBackend.h"

namespace com::kest::base {

void* KESTByteAllocator::reallocate(void* p, unsigned int n) {
    PooledHeapBackend& backend = processBackend();
    if (p == nullptr) return backend.newBlock(n);
    if (n == 0) {
        backend.freeBlock(p);
        return nullptr;
    }
    return backend.resizeBlock(p, n);
}

void* KESTByteAllocator::allocate(unsigned int n, const void* hint) {
    if (hint != nullptr) return reallocate(const_cast<void*>(hint), n);
    return processBackend().newBlock(n);
}

void KESTByteAllocator::deallocate(void* p) { processBackend().freeBlock(p); }

KESTByteAllocator& getKESTByteAllocator() {
    static KESTByteAllocator allocator;
    return allocator;
}

}  // namespace com::kest::base

extern "C" void* reallocBytes(void* p, unsigned int n) {
    return com::kest::base::getKESTByteAllocator().reallocate(p, n);
}
