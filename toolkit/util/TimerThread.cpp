#include "toolkit/util/TimerThread.h"

#include <mutex>

#include "base/Saturate.h"
#include "runtime/platform/Clock.h"
#include "tolv/base/java/lang/InterruptedException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/thread/CaughtFailure.h"

namespace com::kest::map::tarnel::util {

using com::kest::platform::steadyClockMillis;
using java::lang::MonitorGuard;
using java::lang::RunnablePtr;

namespace {

// The class statics instance and closed. getInstance and shutdown serialise on the mutex.
struct Shared {
    std::mutex lock;
    TimerThreadPtr instance;
    bool closed = false;
};

Shared& shared() {
    static Shared statics;
    return statics;
}

constexpr std::int64_t kIdleWaitMillis = 60000;

}  // namespace

TimerThread::TimerThread() : Extends(java::lang::String::fromUTF8("TimerThread")), entries(new java::util::Vector()) {
    // The started thread holds a reference of its own; ours keeps the count from passing 0 on the way.
    java::lang::ConstructionGuard constructing(this);
    start();
}

TimerThread::~TimerThread() = default;

void TimerThread::schedule(std::int64_t delayMillis, const RunnablePtr& runnable) {
    const TimerEntryPtr entry(new TimerEntry());
    entry->runnable = runnable;
    MonitorGuard guard(entries);
    entry->dueTime = com::kest::base::saturatingAdd(steadyClockMillis(), delayMillis);
    std::int32_t at = 0;
    const std::int32_t n = entries->size();
    while (at < n && TimerEntryPtr(entries->elementAt(at))->dueTime <= entry->dueTime) ++at;
    entries->insertElementAt(entry, at);
    entries->notify();
}

void TimerThread::cancel(const RunnablePtr& runnable) {
    if (stopped) return;
    MonitorGuard guard(entries);
    const std::int32_t n = entries->size();
    for (std::int32_t i = 0; i < n; ++i) {
        if (TimerEntryPtr(entries->elementAt(i))->runnable.getObject() == runnable.getObject()) {
            entries->removeElementAt(i);
            return;
        }
    }
}

void TimerThread::stop() {
    stopped = true;
    MonitorGuard guard(entries);
    entries->removeAllElements();
    entries->notify();
}

void TimerThread::run() {
    for (;;) {
        RunnablePtr due;
        {
            MonitorGuard guard(entries);
            try {
                while (!stopped) {
                    if (entries->isEmpty()) {
                        entries->wait(kIdleWaitMillis);
                        continue;
                    }
                    const TimerEntryPtr first(entries->elementAt(0));
                    const std::int64_t remaining =
                        com::kest::base::saturatingSubtract(first->dueTime, steadyClockMillis());
                    if (remaining <= 0) {
                        due = first->runnable;
                        entries->removeElementAt(0);
                        break;
                    }
                    entries->wait(remaining);
                }
            } catch (const java::lang::InterruptedExceptionPtr& e) {
                e->printStackTrace();
                return;
            }
        }
        if (stopped) return;
        if (due.isNull()) continue;
        try {
            due->run();
        } catch (...) {
            thread::logCaughtFailure([] { return java::lang::String::fromUTF8("timer runnable failed"); });
        }
    }
}

TimerThreadPtr TimerThread::getInstance() {
    Shared& s = shared();
    std::lock_guard<std::mutex> locked(s.lock);
    if (s.closed) return TimerThreadPtr();
    if (s.instance.isNull()) s.instance = TimerThreadPtr(new TimerThread());
    return s.instance;
}

void TimerThread::shutdown() {
    TimerThreadPtr ended;
    {
        Shared& s = shared();
        std::lock_guard<std::mutex> locked(s.lock);
        if (s.instance.isNull()) return;
        s.instance->stop();
        ended = s.instance;
        s.instance = TimerThreadPtr();
        s.closed = true;
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(TimerThread)

}  // namespace com::kest::map::tarnel::util
