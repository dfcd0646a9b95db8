// A program that uses the library as an outside user does: the public header and the shared
// library, nothing else. Its own new/delete stay the system's; only the library's blocks go
// through the exported allocator.
#include <cstdio>
#include <cstring>

#include "base/KESTByteAllocator.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "host program: %s\n", what);
        ++failures;
    }
}

void fill(unsigned char* p, unsigned int n, unsigned char seed) {
    for (unsigned int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(seed + i * 7);
}

bool holds(const unsigned char* p, unsigned int n, unsigned char seed) {
    for (unsigned int i = 0; i < n; ++i) {
        if (p[i] != static_cast<unsigned char>(seed + i * 7)) return false;
    }
    return true;
}

}  // namespace

int main() {
    com::kest::base::KESTByteAllocator& allocator = com::kest::base::getKESTByteAllocator();
    check(&allocator == &com::kest::base::getKESTByteAllocator(), "the getter returns one allocator");

    // A small block grown step by step, past the large-block threshold at the end.
    auto* block = static_cast<unsigned char*>(allocator.reallocate(nullptr, 100));
    check(block != nullptr, "a new 100-byte block");
    if (block == nullptr) return 1;
    fill(block, 100, 1);
    unsigned int kept = 100;
    const unsigned int sizes[] = {5000, 300000, 0xB00000};
    for (unsigned int size : sizes) {
        auto* grown = static_cast<unsigned char*>(allocator.reallocate(block, size));
        check(grown != nullptr, "growing a block");
        if (grown == nullptr) break;
        check(holds(grown, kept, 1), "a grown block keeps its contents");
        fill(grown, size, 1);
        block = grown;
        kept = size;
    }
    check(allocator.reallocate(block, 0) == nullptr, "freeing yields null");

    // A large block, shrunk.
    auto* large = static_cast<unsigned char*>(allocator.reallocate(nullptr, 0xA00000));
    check(large != nullptr, "a new large block");
    if (large != nullptr) {
        fill(large, 64, 2);
        auto* shrunk = static_cast<unsigned char*>(allocator.reallocate(large, 16));
        check(shrunk != nullptr && holds(shrunk, 16, 2), "a shrunk block keeps its contents");
        allocator.reallocate(shrunk != nullptr ? shrunk : large, 0);
    }

    check(allocator.reallocate(nullptr, 0) == nullptr, "a zero-byte request yields null");

    // The private heap's cap of 15 MiB: a first 10 MiB block fits, a second does not.
    void* firstLarge = allocator.reallocate(nullptr, 0xA00000);
    void* secondLarge = allocator.reallocate(nullptr, 0xA00000);
    check(firstLarge != nullptr, "a first 10 MiB block");
    check(secondLarge == nullptr, "a second 10 MiB block is refused under the cap");
    allocator.reallocate(firstLarge, 0);
    allocator.reallocate(secondLarge, 0);

    // The pool holds less than 32 MiB: 1 MiB blocks run out before 32 of them, and come back.
    void* blocks[64] = {};
    int taken = 0;
    while (taken < 64 && (blocks[taken] = allocator.reallocate(nullptr, 0x100000)) != nullptr) ++taken;
    check(taken > 0 && taken < 32, "the pool runs out of 1 MiB blocks before 32 MiB");
    for (int i = 0; i < taken; ++i) allocator.reallocate(blocks[i], 0);
    void* again = allocator.reallocate(nullptr, 0x100000);
    check(again != nullptr, "a 1 MiB block after the others were freed");
    allocator.reallocate(again, 0);

    // The host's own heap is untouched by the library: a system block freed by the system.
    auto* own = new unsigned char[64];
    std::memset(own, 0, 64);
    delete[] own;

    if (failures == 0) std::puts("host program: allocate, grow and free through the library: ok");
    return failures == 0 ? 0 : 1;
}
