#include "tolv/base/java/lang/Thread.h"

#include <chrono>
#include <future>
#include <iterator>
#include <memory>

#include "ThreadMap.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/ProcessExit.h"
#include "runtime/platform/ThreadId.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IllegalStateException.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/InterruptedException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NoSuchMethodError.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/ThreadGroup.h"

namespace tolv::base::java::lang {

using com::kest::platform::currentThreadId;
using com::kest::platform::SteadyClock;
using detail::ThreadMap;
using detail::ThreadMapEntries;
using detail::ThreadMapEntry;

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// Runs on the new native thread.
void threadBody(Thread* self, std::promise<std::uint32_t> idHandoff) {
    try {
        // For debuggers and process tools; the runtime name stays whole.
        com::kest::platform::setCurrentThreadName(self->getName()->toUTF8());
    } catch (...) {
        // Without memory for the text the thread goes on unnamed.
    }
    const std::uint32_t me = currentThreadId();
    idHandoff.set_value(me);
    ThreadMap& map = ThreadMap::instance();
    {
        // start holds the mutex until our entry is in the map: run never begins before.
        std::lock_guard<std::mutex> entered(map.mutex);
    }
    try {
        static_cast<Runnable*>(self)->run();
    } catch (...) {
        // Whatever run throws ends the thread quietly.
    }
    ThreadMapEntries ended;
    {
        std::lock_guard<std::mutex> locked(map.mutex);
        for (auto it = map.entries.begin(); it != map.entries.end();) {
            const auto next = std::next(it);
            if (it->id == me) ended.splice(ended.end(), map.entries, it);
            it = next;
        }
    }
    // The references go here, outside the mutex; the last one destroys the Thread in this
    // thread, and nothing of it is touched afterwards.
}

// With the map mutex held.
bool inMap(const ThreadMap& map, const Thread* thread) {
    for (const ThreadMapEntry& e : map.entries) {
        if (e.thread.get() == thread) return true;
    }
    return false;
}

}  // namespace

Thread::Thread() : Extends() {
    init(ThreadGroupPtr(), RunnablePtr(), "Thread-" + String::valueOf(nextThreadNum()));
}

Thread::Thread(const StringPtr& name) : Extends() { init(ThreadGroupPtr(), RunnablePtr(), name); }

Thread::Thread(const RunnablePtr& target, const StringPtr& name) : Extends() {
    init(ThreadGroupPtr(), target, name);
}

Thread::Thread(const Thread& other)
    : Extends(other),
      name_(other.name_),
      priority_(other.priority_.load(relaxed)),
      daemon_(other.daemon_.load(relaxed)),
      target_(other.target_),
      group_(other.group_) {}

Thread::~Thread() {
    if (nativeThread_ != nullptr) {
        // Never joined here: this may run on that very thread, and a running one goes on.
        if (nativeThread_->joinable()) nativeThread_->detach();
        delete nativeThread_;
    }
}

StringPtr Thread::toString() {
    StringPtr text = "Thread[" + getName() + "," + String::valueOf(getPriority()) + ",";
    if (!group_.isNull()) text = text + group_->getName();
    return text + "]";
}

void Thread::init(const ThreadGroupPtr&, const RunnablePtr& target, const StringPtr& name) {
    name_ = name->toCharArray();
    target_ = target;
    if (!mainThread().isNull()) {
        const ThreadPtr parent = currentThread();
        daemon_.store(parent->isDaemon(), relaxed);
        setPriority(parent->getPriority());
    }
}

void Thread::start() {
    ThreadMap& map = ThreadMap::instance();
    // Declared before the lock: should the entry not make it into the map, its reference goes
    // after unlocking.
    ThreadMapEntries pending;
    bool rejected = false;
    bool failed = false;
    {
        std::lock_guard<std::mutex> locked(map.mutex);
        if (nativeThread_ != nullptr || inMap(map, this)) {
            rejected = true;
        } else {
            try {
                pending.push_back(ThreadMapEntry{0, ThreadPtr(this)});
                std::promise<std::uint32_t> idHandoff;
                std::future<std::uint32_t> id = idHandoff.get_future();
                nativeThread_ = new std::thread(threadBody, this, std::move(idHandoff));
                nativeId_ = id.get();
                pending.front().id = nativeId_;
                map.entries.splice(map.entries.end(), pending);
            } catch (...) {
                failed = true;
            }
        }
    }
    if (rejected) throw IllegalThreadStateExceptionPtr(new IllegalThreadStateException());
    if (failed) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
}

void Thread::exit() {
    if (!group_.isNull()) group_->remove(ThreadPtr(this));
    group_ = nullptr;
    target_.reset();
}

void Thread::interrupt() {
    checkAccess();
    interrupt0();
}

bool Thread::isInterrupted(bool clear) {
    return clear ? interrupted_.exchange(false, relaxed) : interrupted_.load(relaxed);
}

bool Thread::isInterrupted() { return isInterrupted(false); }

void Thread::destroy() { throw NoSuchMethodErrorPtr(new NoSuchMethodError()); }

std::int32_t Thread::countStackFrames() { throwNotImplemented(); }

void Thread::checkAccess() {}

void Thread::setPriority0(std::int32_t) {}

void Thread::stop0(const ObjectPtr&) { com::kest::platform::exitProcess(1); }

void Thread::suspend0() { throwNotImplemented(); }

void Thread::resume0() { throwNotImplemented(); }

void Thread::interrupt0() {
    interrupted_.store(true, relaxed);
    throwNotImplemented();
}

void Thread::run() {
    if (!target_.isNull()) target_->run();
}

StringPtr Thread::getName() const { return StringPtr(new String(name_)); }

void Thread::setPriority(std::int32_t priority) {
    checkAccess();
    if (priority > MAX_PRIORITY || priority < MIN_PRIORITY) {
        throw IllegalArgumentExceptionPtr(new IllegalArgumentException());
    }
    if (!group_.isNull() && priority > group_->getMaxPriority()) priority = group_->getMaxPriority();
    priority_.store(priority, relaxed);
    setPriority0(priority);
}

void Thread::setDaemon(bool on) {
    checkAccess();
    if (isAlive()) throw IllegalThreadStateExceptionPtr(new IllegalThreadStateException());
    daemon_.store(on, relaxed);
}

bool Thread::isAlive() {
    ThreadMap& map = ThreadMap::instance();
    std::lock_guard<std::mutex> locked(map.mutex);
    if (nativeThread_ == nullptr) return false;
    // By id and by object: the id of an ended thread can come back with another thread.
    for (const ThreadMapEntry& e : map.entries) {
        if (e.id == nativeId_ && e.thread.get() == this) return true;
    }
    return false;
}

void Thread::join(std::int64_t millis) {
    MonitorGuard guard(this);
    if (!isAlive()) return;
    const SteadyClock::time_point base = SteadyClock::now();
    if (millis < 0) {
        throw IllegalArgumentExceptionPtr(new IllegalArgumentException(String::fromUTF8("timeout value is negative")));
    }
    if (millis == 0) {
        // It would wait for itself for ever.
        if (nativeId_ == currentThreadId()) throw IllegalThreadStateExceptionPtr(new IllegalThreadStateException());
        nativeThread_->join();
    } else {
        std::int64_t elapsed = 0;
        while (isAlive()) {
            const std::int64_t delay = millis - elapsed;
            if (delay <= 0) break;
            wait(delay);
            elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - base).count();
        }
    }
    if (interrupted_.load(relaxed)) throw InterruptedExceptionPtr(new InterruptedException());
}

void Thread::join() { join(0); }

void Thread::stop() {
    MonitorGuard guard(this);
    checkAccess();
    checkAccess();
    resume0();
}

void Thread::suspend() {
    checkAccess();
    suspend0();
}

ThreadPtr Thread::currentThread() {
    const std::uint32_t me = currentThreadId();
    ThreadPtr found;
    {
        ThreadMap& map = ThreadMap::instance();
        std::lock_guard<std::mutex> locked(map.mutex);
        for (const ThreadMapEntry& e : map.entries) {
            if (e.id == me) {
                found = e.thread;
                break;
            }
        }
    }
    if (found.isNull()) {
        throw IllegalStateExceptionPtr(new IllegalStateException(String::fromUTF8("current thread not in map")));
    }
    return found;
}

void Thread::sleep(std::int64_t millis) {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(millis)));
    if (low > 0) std::this_thread::sleep_for(std::chrono::milliseconds(low));
}

std::int32_t Thread::nextThreadNum() {
    // Counts in 32 bits with wrap-around.
    static std::uint32_t threadInitNumber = 0;
    MonitorGuard guard(classInfo());
    return static_cast<std::int32_t>(threadInitNumber++);
}

ThreadPtr& Thread::mainThread() {
    static ThreadPtr main;
    return main;
}

void Thread::initMainThread() {
    mainThread() = ThreadPtr(new Thread(String::fromUTF8("main")));
    mainThread()->priority_.store(NORM_PRIORITY, relaxed);
    ThreadMap& map = ThreadMap::instance();
    std::lock_guard<std::mutex> locked(map.mutex);
    map.entries.push_back(ThreadMapEntry{currentThreadId(), mainThread()});
}

TOLV_REGISTER_CLASS_AT_LOAD(Thread)

namespace {
// "main" is the thread that loads this code.
[[maybe_unused]] const bool mainThreadMade = (Thread::initMainThread(), true);
}  // namespace

}  // namespace tolv::base::java::lang
