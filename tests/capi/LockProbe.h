#pragma once
// Whether a call made on another thread waits while this thread holds the API lock, and finishes
// once it is released.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "capi/src/ApiLock.h"

namespace capitest {

inline bool waitsForTheLock(const std::function<void()>& call) {
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread other;
    bool waited = false;
    {
        com::kest::quor::capi::ApiLock lock(com::kest::quor::capi::apiMutex());
        other = std::thread([&] {
            started = true;
            call();
            done = true;
        });
        while (!started) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        waited = !done;
    }
    other.join();
    return waited && done;
}

}  // namespace capitest
