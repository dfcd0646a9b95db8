#pragma once
// Monitors: every object can be a re-entrant lock with a wait set. The record is made on the first
// entry under one process-wide lock; after that, entry, exit and wait touch only the record: the
// owner bookkeeping belongs to the holder of the record's mutex, on which other threads block.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tolv::base::java::lang {

class Object;
class MonitorGuard;

struct MonitorRecord {
    // Held by the owning thread while it is inside the monitor; other threads block on it.
    std::mutex mutex;
    // The wait set, always used with `mutex`.
    std::condition_variable condition;
    // Platform id of the owning thread, 0 when free. Written only by the holder of `mutex`; read
    // without it by the owner tests of enter, notify and wait, which only the owner can pass.
    std::atomic<std::uint32_t> owner{0};
    // Entries by the owner not yet matched by exits.
    std::atomic<std::int32_t> count{0};

    MonitorRecord() = default;
    MonitorRecord(const MonitorRecord&) = delete;
    MonitorRecord& operator=(const MonitorRecord&) = delete;
    // Ends the mutex for the thread checker too, so that a record later made at the same address
    // counts as a new lock and not as the old one met in another order.
    ~MonitorRecord();

    // Records live on the process allocator; null from it becomes OutOfMemoryError.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
};

// The process-wide lock of record creation. Never destroyed: objects are still destroyed, and
// monitors entered, while the process exits.
std::recursive_mutex& monitorLock();

// Enters the object's monitor for the calling thread; the guard then holds the object. A null
// object enters nothing. When no record can be made the guard stays empty, no lock is held and
// OutOfMemoryError is thrown.
void monitorEnter(MonitorGuard& guard, Object* object);
// Leaves the monitor of the guard's object once; ownership is not checked.
void monitorExit(MonitorGuard& guard);
// Wakes one waiter or all; IllegalMonitorStateException unless the caller owns the monitor.
void monitorNotify(Object* object, bool all);
// Waits at most millis milliseconds (0 or less: no limit), releasing every level of the caller's
// entry meanwhile and restoring it afterwards. Woken, timed out or spurious: the caller cannot tell.
void monitorWait(Object* object, std::int64_t millis);
// The object's record, made on first use; only with monitorLock() held.
MonitorRecord* getMonitorRecord(Object* object);

}  // namespace tolv::base::java::lang
