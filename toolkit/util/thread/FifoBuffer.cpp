#include "toolkit/util/thread/FifoBuffer.h"

#include <vector>

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/thread/FifoElementEnumeration.h"

namespace com::kest::map::tarnel::util::thread {

using java::lang::MonitorGuard;
using java::lang::ObjectPtr;

FifoBuffer::FifoBuffer(bool blockingMode) : blocking(blockingMode) {}

FifoBuffer::FifoBuffer(const FifoBuffer& other) : Extends(other) {
    MonitorGuard guard(const_cast<FifoBuffer*>(&other));
    head = other.head;
    tail = other.tail;
    blocking = other.blocking;
}

FifoBuffer::~FifoBuffer() = default;

java::lang::StringPtr FifoBuffer::toString() {
    std::vector<ObjectPtr> objects;
    {
        MonitorGuard guard(this);
        for (FifoElement* e = head.get(); e != nullptr; e = e->next.get()) objects.push_back(e->object);
    }
    java::lang::StringPtr text = "Size: " + java::lang::String::valueOf(static_cast<std::int32_t>(objects.size()));
    for (const ObjectPtr& o : objects) text = text + "\n  " + java::lang::String::valueOf(o);
    return text;
}

void FifoBuffer::put(const ObjectPtr& object) {
    FifoElementPtr element(new FifoElement());
    element->object = object;
    put(element);
}

void FifoBuffer::put(const FifoElementPtr& element) {
    if (element.isNull()) throw java::lang::NullPointerExceptionPtr(new java::lang::NullPointerException());
    MonitorGuard guard(this);
    // The tail put again is already last; linking it after itself would close a loop.
    if (element == tail) {
        notify();
        return;
    }
    element->next = FifoElementPtr();
    if (tail.isNull()) {
        head = element;
    } else {
        tail->next = element;
    }
    tail = element;
    notify();
}

bool FifoBuffer::remove(const ObjectPtr& object) {
    MonitorGuard guard(this);
    FifoElementPtr previous;
    for (FifoElementPtr e = head; !e.isNull(); previous = e, e = e->next) {
        if (e->object.get() != object.get()) continue;
        if (e == tail) tail = previous;
        // The element keeps its own link: an enumeration standing on it goes on from there.
        if (previous.isNull()) {
            head = e->next;
        } else {
            previous->next = e->next;
        }
        return true;
    }
    return false;
}

void FifoBuffer::setBlocking(bool mode) {
    MonitorGuard guard(this);
    if (mode == blocking) return;
    blocking = mode;
    if (!blocking) notifyAll();
}

void FifoBuffer::clear() {
    MonitorGuard guard(this);
    head = FifoElementPtr();
    tail = FifoElementPtr();
    notify();
}

std::int32_t FifoBuffer::size() {
    MonitorGuard guard(this);
    std::int32_t n = 0;
    for (FifoElement* e = head.get(); e != nullptr; e = e->next.get()) ++n;
    return n;
}

bool FifoBuffer::isEmpty() {
    MonitorGuard guard(this);
    return head.isNull();
}

ObjectPtr FifoBuffer::peek() {
    MonitorGuard guard(this);
    return head.isNull() ? ObjectPtr() : head->object;
}

ObjectPtr FifoBuffer::get() {
    MonitorGuard guard(this);
    const FifoElementPtr first = getFirstElement();
    if (first.isNull()) return ObjectPtr();
    head = first->next;
    if (head.isNull()) tail = FifoElementPtr();
    return first->object;
}

ObjectEnumerationPtr FifoBuffer::elements() {
    MonitorGuard guard(this);
    return ObjectEnumerationPtr(new FifoElementEnumeration(FifoBufferPtr(this), head));
}

FifoElementPtr FifoBuffer::getFirstElement() {
    MonitorGuard guard(this);
    while (blocking && head.isNull()) wait();
    return head;
}

TOLV_REGISTER_CLASS_AT_LOAD(FifoBuffer)

}  // namespace com::kest::map::tarnel::util::thread
