#pragma once
// The frame of every C function: the API lock first, then the body, whose exceptions end as the
// function's failure value. Nothing crosses into the host.
#include <type_traits>
#include <utility>

#include "capi/src/ApiLock.h"

namespace com::kest::quor::capi {

template <typename Result, typename Body>
Result guarded(Result failure, Body&& body) noexcept {
    try {
        ApiLock lock(apiMutex());
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

template <typename Body>
void guarded(Body&& body) noexcept {
    static_assert(std::is_void_v<decltype(body())>);
    try {
        ApiLock lock(apiMutex());
        std::forward<Body>(body)();
    } catch (...) {
    }
}

}  // namespace com::kest::quor::capi
