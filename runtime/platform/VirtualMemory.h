#pragma once
// Address-space reservation and commitment, as the device's virtual-memory calls provide them.
#include <cstddef>

namespace com::kest::platform {

// Reserves size bytes with no access; null when the address space cannot be had.
void* reserveAddressSpace(std::size_t size);
// Makes [address, address + size) readable and writable (rounded out to pages); null on failure.
void* commitAddressSpace(void* address, std::size_t size);
// Returns a whole reservation to the system; false on failure.
bool releaseAddressSpace(void* address, std::size_t size);

}  // namespace com::kest::platform
