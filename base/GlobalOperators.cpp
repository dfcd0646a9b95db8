// The global allocation operators, over the process allocator. They have default visibility so
// that an executable linking the static libraries replaces the process's operators; the shared
// library's version script keeps them local, leaving a host's own allocations alone.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "base/Export.h"
#include "base/KESTByteAllocator.h"

namespace {

using com::kest::base::getKESTByteAllocator;

// Blocks of more than 8 bytes come 16-aligned from every backend.
constexpr std::size_t kNaturalAlignment = 16;

void* allocateOrNull(std::size_t n) noexcept {
    if (n == 0) n = 1;  // every new gives a distinct block
    if (n > std::numeric_limits<unsigned int>::max()) return nullptr;
    return getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned int>(n));
}

void* allocateAlignedOrNull(std::size_t n, std::size_t alignment) noexcept {
    if (alignment <= kNaturalAlignment) return allocateOrNull(n < kNaturalAlignment ? kNaturalAlignment : n);
    // Over-allocate and keep the raw block's address just below the aligned one.
    if (n > std::numeric_limits<std::size_t>::max() - alignment - sizeof(void*)) return nullptr;
    void* raw = allocateOrNull(n + alignment + sizeof(void*));
    if (raw == nullptr) return nullptr;
    auto address = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    address = (address + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    reinterpret_cast<void**>(address)[-1] = raw;
    return reinterpret_cast<void*>(address);
}

void release(void* p) noexcept {
    if (p != nullptr) getKESTByteAllocator().reallocate(p, 0);
}

void releaseAligned(void* p, std::size_t alignment) noexcept {
    if (p == nullptr) return;
    if (alignment <= kNaturalAlignment) {
        release(p);
    } else {
        release(static_cast<void**>(p)[-1]);
    }
}

void* allocateOrThrow(std::size_t n) {
    void* p = allocateOrNull(n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* allocateAlignedOrThrow(std::size_t n, std::size_t alignment) {
    void* p = allocateAlignedOrNull(n, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

VELMO_EXPORT void* operator new(std::size_t n) { return allocateOrThrow(n); }
VELMO_EXPORT void* operator new[](std::size_t n) { return allocateOrThrow(n); }
VELMO_EXPORT void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
VELMO_EXPORT void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
VELMO_EXPORT void* operator new(std::size_t n, std::align_val_t a) {
    return allocateAlignedOrThrow(n, static_cast<std::size_t>(a));
}
VELMO_EXPORT void* operator new[](std::size_t n, std::align_val_t a) {
    return allocateAlignedOrThrow(n, static_cast<std::size_t>(a));
}
VELMO_EXPORT void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAlignedOrNull(n, static_cast<std::size_t>(a));
}
VELMO_EXPORT void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAlignedOrNull(n, static_cast<std::size_t>(a));
}

VELMO_EXPORT void operator delete(void* p) noexcept { release(p); }
VELMO_EXPORT void operator delete[](void* p) noexcept { release(p); }
VELMO_EXPORT void operator delete(void* p, std::size_t) noexcept { release(p); }
VELMO_EXPORT void operator delete[](void* p, std::size_t) noexcept { release(p); }
VELMO_EXPORT void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
VELMO_EXPORT void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
VELMO_EXPORT void operator delete(void* p, std::align_val_t a) noexcept {
    releaseAligned(p, static_cast<std::size_t>(a));
}
VELMO_EXPORT void operator delete[](void* p, std::align_val_t a) noexcept {
    releaseAligned(p, static_cast<std::size_t>(a));
}
VELMO_EXPORT void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
    releaseAligned(p, static_cast<std::size_t>(a));
}
VELMO_EXPORT void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept {
    releaseAligned(p, static_cast<std::size_t>(a));
}
VELMO_EXPORT void operator delete(void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
    releaseAligned(p, static_cast<std::size_t>(a));
}
VELMO_EXPORT void operator delete[](void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
    releaseAligned(p, static_cast<std::size_t>(a));
}
