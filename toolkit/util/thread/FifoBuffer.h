#pragma once
// An unbounded first-in-first-out queue of objects for several threads; the buffer is its own
// monitor and every operation holds it. In blocking mode a taker waits until an object arrives
// or blocking is switched off; in non-blocking mode it gets null from an empty queue at once.
// Callers queue objects that are not null: a null object comes back like an empty queue.
//
// Waking: put and clear wake one waiting taker; switching blocking off wakes all of them, so
// that every taker waiting on an empty queue returns null. remove wakes nobody.
//
// An instance copy (clone) shares the element chain with the buffer it was copied from.
#include <cstdint>

#include "toolkit/util/ObjectEnumeration.h"
#include "toolkit/util/thread/FifoElement.h"

namespace com::kest::map::tarnel::util::thread {

TOLV_DECLARE_PTR(FifoBuffer, java::lang::ObjectPtr);
class FifoBuffer : public java::lang::Extends<FifoBuffer, java::lang::Object> {
    TOLV_CLASS(FifoBuffer, "com.kest.map.tarnel.util.thread.FifoBuffer", Default)
public:
    // Blocking.
    FifoBuffer() = default;
    explicit FifoBuffer(bool blocking);
    FifoBuffer(const FifoBuffer& other);
    ~FifoBuffer() override;

    // "Size: " and the count, then "\n  " and the text of each object from the oldest ("null" for
    // null). Size and objects are copied under the monitor and formatted outside it.
    java::lang::StringPtr toString() override;
    virtual void put(const java::lang::ObjectPtr& object);
    // Unlinks the first element holding that very object (identity); whether there was one.
    virtual bool remove(const java::lang::ObjectPtr& object);
    virtual void setBlocking(bool blocking);
    virtual void clear();
    virtual std::int32_t size();
    virtual bool isEmpty();
    // The oldest object, never waiting; null when empty.
    virtual java::lang::ObjectPtr peek();
    // Takes the oldest object, waiting in blocking mode while the queue is empty; null when
    // nothing can be taken.
    virtual java::lang::ObjectPtr get();
    // A walk from the current head that follows the links as they are when it advances; taken and
    // removed elements are still returned, elements appended before it ends are included.
    virtual ObjectEnumerationPtr elements();
    // The oldest element without removing it, waiting as get does.
    virtual FifoElementPtr getFirstElement();
    // Appends the element, first clearing its link, so that an element put again cannot close the
    // chain into a loop. NullPointerException for null.
    virtual void put(const FifoElementPtr& element);

    FifoElementPtr head;
    FifoElementPtr tail;
    bool blocking = true;
};

}  // namespace com::kest::map::tarnel::util::thread
