#pragma once
// A millisecond tick count fixed by its first read: the steady clock's reading at that moment,
// unless a value was written before. Writable at any time. Only differences to it mean anything,
// so a step of the wall clock moves nothing measured from it.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace com::kest::debug {

class StartTime {
public:
    constexpr StartTime() noexcept = default;
    StartTime(const StartTime&) = delete;
    StartTime& operator=(const StartTime&) = delete;

    operator std::int64_t();
    StartTime& operator=(std::int64_t ticks);

private:
    std::once_flag fixed_;
    std::atomic<std::int64_t> ticks_{0};
};

}  // namespace com::kest::debug
