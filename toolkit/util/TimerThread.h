#pragma once
// The one process-wide thread, named "TimerThread", that runs runnables once after a delay. Its
// entries are sorted by due time (equal times in the order scheduled); the entry vector is the
// monitor of all timer state and the one the loop waits on. Runnables run one at a time on the
// timer thread, outside the monitor, so a long one delays the later ones; what a runnable throws
// is logged and the loop goes on.
//
// Due times and waits are on the steady clock, with sums and differences that stop at the 64-bit
// limits: a delay of INT64_MAX never comes due, one of INT64_MIN is due at once.
//
// stop is the timer's own operation: it hides the runtime Thread's stop, which is not virtual,
// so the timer is stopped through a TimerThread reference.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/lang/Thread.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/TimerEntry.h"

namespace com::kest::map::tarnel::util {

TOLV_DECLARE_PTR(TimerThread, java::lang::ThreadPtr);
class TimerThread : public java::lang::Extends<TimerThread, java::lang::Thread> {
    TOLV_CLASS(TimerThread, "com.kest.map.tarnel.util.TimerThread", Default)
public:
    // Named "TimerThread", and already started.
    TimerThread();
    TimerThread(const TimerThread&) = delete;
    ~TimerThread() override;

    // Runs the runnable once, delayMillis from now (0 or less: at once). A stopped timer keeps the
    // entry and never runs it.
    virtual void schedule(std::int64_t delayMillis, const java::lang::RunnablePtr& runnable);
    // Removes the earliest entry of that very runnable, if any; nothing once stopped.
    virtual void cancel(const java::lang::RunnablePtr& runnable);
    // Ends the loop after the runnable it may be running, and drops all entries.
    virtual void stop();
    // The loop, on the timer's own thread.
    void run() override;

    // The shared timer, made and started by the first call; null once shut down.
    static TimerThreadPtr getInstance();
    // Stops and drops the shared timer, for good; nothing when there is none yet.
    static void shutdown();

    std::atomic<bool> stopped{false};

protected:
    java::util::VectorPtr entries;
};

}  // namespace com::kest::map::tarnel::util
