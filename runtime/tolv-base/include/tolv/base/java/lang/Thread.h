#pragma once
// The runtime's thread object. A started thread runs `run` on a native thread and is found again
// from inside it through the process-wide thread map; "main" stands for the thread that loaded
// the library. Priorities and daemon flags are stored only; interrupting, suspending and
// stopping are not provided.
#include <atomic>
#include <cstdint>
#include <thread>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/Runnable.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Thread, ObjectPtr);
TOLV_DECLARE_PTR(ThreadGroup, ObjectPtr);

class Thread : public Extends<Thread, Object, Runnable> {
    TOLV_CLASS(Thread, "tolv.base.java.lang.Thread", Default)
public:
    static constexpr std::int32_t MIN_PRIORITY = 1;
    static constexpr std::int32_t NORM_PRIORITY = 5;
    static constexpr std::int32_t MAX_PRIORITY = 10;

    // Named "Thread-" and the next thread number.
    Thread();
    explicit Thread(const StringPtr& name);
    Thread(const RunnablePtr& target, const StringPtr& name);
    // Name, priority, daemon flag, group and target; not started, not in the map.
    Thread(const Thread& other);
    Thread& operator=(const Thread&) = delete;
    ~Thread() override;

    // "Thread[" name "," priority "," group name "]".
    StringPtr toString() override;

    // The group is not stored. Once "main" exists, the creating thread's daemon flag and
    // priority are inherited.
    virtual void init(const ThreadGroupPtr& group, const RunnablePtr& target, const StringPtr& name);
    // IllegalThreadStateException for a thread already started and for "main";
    // OutOfMemoryError, with nothing changed, when the native thread cannot be made.
    virtual void start();
    virtual void exit();
    virtual void interrupt();
    virtual bool isInterrupted(bool clear);
    virtual bool isInterrupted();
    virtual void destroy();
    virtual std::int32_t countStackFrames();
    // There is never a security manager: nothing to check.
    virtual void checkAccess();
    virtual void setPriority0(std::int32_t priority);
    virtual void stop0(const ObjectPtr& reason);
    virtual void suspend0();
    virtual void resume0();
    virtual void interrupt0();

    // The target's run, or nothing without a target.
    void run() override;

    StringPtr getName() const;
    void setPriority(std::int32_t priority);
    std::int32_t getPriority() const noexcept { return priority_.load(std::memory_order_relaxed); }
    void setDaemon(bool on);
    bool isDaemon() const noexcept { return daemon_.load(std::memory_order_relaxed); }
    bool isAlive();
    void join(std::int64_t millis);
    void join();
    void stop();
    void suspend();

    // IllegalStateException "current thread not in map" for threads the runtime did not start.
    static ThreadPtr currentThread();
    // Only the low 32 bits count, read as signed; a negative value sleeps 0.
    static void sleep(std::int64_t millis);
    static std::int32_t nextThreadNum();
    // Makes "main" for the calling thread; run once when the library loads.
    static void initMainThread();

private:
    static ThreadPtr& mainThread();

    CharArrayPtr name_;
    std::atomic<std::int32_t> priority_{0};
    std::atomic<bool> daemon_{false};
    RunnablePtr target_;
    ThreadGroupPtr group_;
    // Made by start; the platform id of its thread comes with it.
    std::thread* nativeThread_ = nullptr;
    std::uint32_t nativeId_ = 0;
    std::atomic<bool> interrupted_{false};
};

}  // namespace tolv::base::java::lang
