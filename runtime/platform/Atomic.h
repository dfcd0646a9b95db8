#pragma once
// The interlocked 32-bit exchange-add of the device: returns the value before the addition.
#include <atomic>
#include <cstdint>

namespace com::kest::platform {

inline std::int32_t exchangeAdd(std::atomic<std::int32_t>& word, std::int32_t delta,
                                std::memory_order order = std::memory_order_seq_cst) {
    return word.fetch_add(delta, order);
}

}  // namespace com::kest::platform
