#pragma once
// A task whose execute blocks until the test opens its gate; it records that it entered and the
// runtime thread it ran on, and may then run a body.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/Task.h"

namespace velmo::test {

class GateTask;
using GateTaskPtr = ::tolv::base::java::lang::TypedPtr<GateTask, ::com::kest::map::tarnel::util::thread::TaskPtr>;

class GateTask : public ::tolv::base::java::lang::Extends<GateTask, ::com::kest::map::tarnel::util::thread::Task> {
    TOLV_CLASS(GateTask, "velmo.test.GateTask", None)
public:
    explicit GateTask(std::function<void()> body = {}) : body_(std::move(body)) {}
    GateTask(const GateTask&) = delete;

    void execute() override {
        {
            std::unique_lock<std::mutex> locked(mutex_);
            entered_ = true;
            thread_ = ::tolv::base::java::lang::Thread::currentThread();
            changed_.notify_all();
            changed_.wait(locked, [&] { return open_; });
        }
        if (body_) body_();
    }

    void open() {
        std::lock_guard<std::mutex> locked(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    // Waits, at most the limit, until execute has begun.
    bool waitEntered(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> locked(mutex_);
        return changed_.wait_for(locked, limit, [&] { return entered_; });
    }

    bool entered() {
        std::lock_guard<std::mutex> locked(mutex_);
        return entered_;
    }

    ::tolv::base::java::lang::ThreadPtr thread() {
        std::lock_guard<std::mutex> locked(mutex_);
        return thread_;
    }

private:
    std::function<void()> body_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
    ::tolv::base::java::lang::ThreadPtr thread_;
};

}  // namespace velmo::test
