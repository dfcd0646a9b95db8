#pragma once
// The object header and the counting protocol beneath every runtime object.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "runtime/platform/Atomic.h"

namespace tolv::base::java::lang {

class Class;
class Object;
class ObjectPtr;
struct MonitorRecord;

namespace detail {
void destroyMonitorRecord(MonitorRecord* record) noexcept;
}  // namespace detail

class ObjectBase {
public:
    ObjectBase() noexcept = default;
    // A copy is a new object: it starts with a fresh header.
    ObjectBase(const ObjectBase&) noexcept {}
    ObjectBase& operator=(const ObjectBase&) noexcept { return *this; }

    virtual std::int32_t hashCode();
    virtual bool equals(const ObjectPtr& other);
    virtual ObjectPtr clone();
    virtual void finalize();
    virtual ~ObjectBase();
    // The run-time class object of the dynamic class (uncounted). Interface declares the same
    // operation, so the class pattern's one override fills both.
    virtual Class* getClassObject() const;
    // A new object of the same dynamic class, copied from this one; null where there is none.
    virtual Object* newCopy() const;

    // Runtime objects live on the process allocator, whatever global operators are in effect.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    void retainReference() noexcept {
        com::kest::platform::exchangeAdd(referenceCount_, 1, std::memory_order_relaxed);
    }
    // Drops one reference; the holder of the last one destroys the object.
    void releaseReference() noexcept {
        if (com::kest::platform::exchangeAdd(referenceCount_, -1, std::memory_order_acq_rel) == 1) delete this;
    }
    // Gives back a reference taken by the object itself, never destroying it.
    void releaseWithoutDestroy() noexcept {
        com::kest::platform::exchangeAdd(referenceCount_, -1, std::memory_order_acq_rel);
    }
    // Acquire order: a holder that reads 1 also sees what the others did before they let go.
    std::int32_t referenceCount() const noexcept { return referenceCount_.load(std::memory_order_acquire); }
    // Read without the monitor lock while another thread may be publishing the record.
    MonitorRecord* monitorRecord() const noexcept { return monitor_.load(std::memory_order_acquire); }
    // Only the monitor routines call this, under the monitor lock.
    void setMonitorRecord(MonitorRecord* record) noexcept { monitor_.store(record, std::memory_order_release); }

protected:
    std::atomic<MonitorRecord*> monitor_{nullptr};

private:
    std::atomic<std::int32_t> referenceCount_{0};
};

}  // namespace tolv::base::java::lang
