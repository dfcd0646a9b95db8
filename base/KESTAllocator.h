#pragma once
// Standard-container allocator over the process allocator.
#include <cstddef>
#include <limits>
#include <new>

#include "base/KESTByteAllocator.h"

namespace com::kest::base {

template <typename T>
class KESTAllocator {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    KESTAllocator() noexcept = default;
    template <typename U>
    KESTAllocator(const KESTAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<unsigned int>::max() / sizeof(T)) throw std::bad_alloc();
        void* p = getKESTByteAllocator().allocate(static_cast<unsigned int>(count * sizeof(T)));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { getKESTByteAllocator().deallocate(p); }

    template <typename U>
    bool operator==(const KESTAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace com::kest::base
