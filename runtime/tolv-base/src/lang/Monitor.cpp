#include "tolv/base/java/lang/Monitor.h"

#include <pthread.h>

#include <chrono>
#include <limits>
#include <new>

#include "base/KESTByteAllocator.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/ThreadId.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IllegalMonitorStateException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

using com::kest::platform::currentThreadId;
using com::kest::platform::SteadyClock;

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

[[noreturn]] void throwNotOwned(const char* text) {
    throw IllegalMonitorStateExceptionPtr(new IllegalMonitorStateException(String::fromUTF8(text)));
}

// The deadline millis from now, or none when the steady clock cannot represent it (a wrapped
// deadline would lie in the past and end the wait at once).
bool steadyDeadline(SteadyClock::time_point now, std::int64_t millis, SteadyClock::time_point& deadline) {
    using Rep = SteadyClock::duration::rep;
    using Period = SteadyClock::duration::period;
    static_assert(Period::num == 1, "steady clock ticks divide a second");
    constexpr Rep ticksPerMilli = static_cast<Rep>(Period::den / 1000);
    static_assert(ticksPerMilli > 0, "steady clock ticks at least every millisecond");
    const Rep headroom = std::numeric_limits<Rep>::max() - now.time_since_epoch().count();
    if (millis > headroom / ticksPerMilli) return false;
    deadline = now + SteadyClock::duration(static_cast<Rep>(millis) * ticksPerMilli);
    return true;
}

}  // namespace

MonitorRecord::~MonitorRecord() {
    // std::mutex leaves its POSIX mutex as it is; the record is unlocked here.
    pthread_mutex_destroy(mutex.native_handle());
}

void* MonitorRecord::operator new(std::size_t size) {
    void* p = com::kest::base::getKESTByteAllocator().allocate(static_cast<unsigned int>(size));
    if (p == nullptr) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    return p;
}

void MonitorRecord::operator delete(void* p) noexcept { com::kest::base::getKESTByteAllocator().deallocate(p); }

std::recursive_mutex& monitorLock() {
    alignas(std::recursive_mutex) static unsigned char storage[sizeof(std::recursive_mutex)];
    static std::recursive_mutex* const lock = new (storage) std::recursive_mutex();
    return *lock;
}

MonitorRecord* getMonitorRecord(Object* object) {
    MonitorRecord* record = object->monitorRecord();
    if (record == nullptr) {
        try {
            record = new MonitorRecord();
        } catch (const std::bad_alloc&) {
            throw OutOfMemoryErrorPtr(new OutOfMemoryError());
        }
        object->setMonitorRecord(record);
    }
    return record;
}

void monitorEnter(MonitorGuard& guard, Object* object) {
    if (object == nullptr) return;
    MonitorRecord* record = object->monitorRecord();
    if (record == nullptr) {
        // Two threads entering a new monitor at once get the same record.
        std::lock_guard<std::recursive_mutex> locked(monitorLock());
        record = getMonitorRecord(object);
    }
    // Only the owner itself can find its own id here, so the test needs no lock: another thread
    // reads 0 or some other id.
    const std::uint32_t me = currentThreadId();
    if (record->owner.load(relaxed) != me) {
        record->mutex.lock();
        record->owner.store(me, relaxed);
    }
    record->count.store(record->count.load(relaxed) + 1, relaxed);
    // Only now: the guard never holds an object whose monitor it did not enter.
    guard.object_ = object;
}

void monitorExit(MonitorGuard& guard) {
    // Owner and count belong to the holder of the record's mutex.
    MonitorRecord* record = guard.object_->monitorRecord();
    const std::int32_t count = record->count.load(relaxed) - 1;
    record->count.store(count, relaxed);
    if (count == 0) {
        record->owner.store(0, relaxed);
        record->mutex.unlock();
    }
}

void monitorNotify(Object* object, bool all) {
    MonitorRecord* record = object->monitorRecord();
    if (record == nullptr || record->owner.load(relaxed) != currentThreadId()) {
        throwNotOwned("Illegal use of notify method: object monitor not owned by the calling thread.");
    }
    if (all) {
        record->condition.notify_all();
    } else {
        record->condition.notify_one();
    }
}

void monitorWait(Object* object, std::int64_t millis) {
    const std::uint32_t me = currentThreadId();
    MonitorRecord* record = object->monitorRecord();
    if (record == nullptr) {
        throwNotOwned("Illegal use of wait method: object monitor not owned by the calling thread (no monitor)");
    }
    if (record->owner.load(relaxed) != me) {
        throwNotOwned("Illegal use of wait method: object monitor not owned by the calling thread. (different thread)");
    }
    // The caller holds the record's mutex, which guards owner and count.
    const std::int32_t savedCount = record->count.load(relaxed);
    const std::uint32_t savedOwner = record->owner.load(relaxed);
    record->owner.store(0, relaxed);
    record->count.store(0, relaxed);
    SteadyClock::time_point deadline;
    const bool timed = millis > 0 && steadyDeadline(SteadyClock::now(), millis, deadline);
    // The owner holds the record's mutex with plain lock(); the wait borrows it and gives it back.
    std::unique_lock<std::mutex> held(record->mutex, std::adopt_lock);
    if (timed) {
        record->condition.wait_until(held, deadline);
    } else {
        record->condition.wait(held);
    }
    held.release();
    record->owner.store(savedOwner, relaxed);
    record->count.store(savedCount, relaxed);
}

void Object::notify() {
    const ObjectPtr self(this);
    monitorNotify(this, false);
}

void Object::notifyAll() {
    const ObjectPtr self(this);
    monitorNotify(this, true);
}

void Object::wait() { monitorWait(this, 0); }

void Object::wait(std::int64_t millis) {
    if (millis < 0) {
        throw IllegalArgumentExceptionPtr(
            new IllegalArgumentException("Illegal timeout value: " + String::valueOf(millis)));
    }
    monitorWait(this, millis);
}

namespace detail {

void destroyMonitorRecord(MonitorRecord* record) noexcept { delete record; }

}  // namespace detail

}  // namespace tolv::base::java::lang
