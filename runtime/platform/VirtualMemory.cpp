#include "runtime/platform/VirtualMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace com::kest::platform {

namespace {
std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}
}  // namespace

void* reserveAddressSpace(std::size_t size) {
    void* p = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void* commitAddressSpace(void* address, std::size_t size) {
    if (address == nullptr) return nullptr;
    const std::size_t page = pageSize();
    const auto begin = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(address) + size + page - 1) & ~(page - 1);
    if (mprotect(reinterpret_cast<void*>(begin), end - begin, PROT_READ | PROT_WRITE) != 0) return nullptr;
    return address;
}

bool releaseAddressSpace(void* address, std::size_t size) {
    if (address == nullptr) return false;
    return munmap(address, size) == 0;
}

}  // namespace com::kest::platform
