#pragma once
// Ends the process when the guarded scope outlives the limit: a deadlock or a run that does not
// end fails the test, never hangs it. Its thread only waits: it calls nothing of the runtime.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace velmo::test {

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> locked(mutex_);
              if (!changed_.wait_for(locked, limit, [&] { return done_; })) {
                  std::fprintf(stderr, "watchdog: no progress within the limit (deadlock)\n");
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> locked(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace velmo::test
