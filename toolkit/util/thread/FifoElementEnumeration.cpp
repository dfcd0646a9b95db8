#include "toolkit/util/thread/FifoElementEnumeration.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/util/thread/FifoBuffer.h"

namespace com::kest::map::tarnel::util::thread {

FifoElementEnumeration::FifoElementEnumeration(const FifoBufferPtr& walked, const FifoElementPtr& start)
    : current(start), buffer(walked) {}

FifoElementEnumeration::FifoElementEnumeration(const FifoElementEnumeration& other) : Extends(other), buffer(other.buffer) {
    java::lang::MonitorGuard guard(buffer);
    current = other.current;
}

FifoElementEnumeration::~FifoElementEnumeration() = default;

java::lang::ObjectPtr FifoElementEnumeration::nextElement() {
    java::lang::MonitorGuard guard(buffer);
    if (current.isNull()) return java::lang::ObjectPtr();
    java::lang::ObjectPtr object = current->object;
    current = current->next;
    return object;
}

TOLV_REGISTER_CLASS_AT_LOAD(FifoElementEnumeration)

}  // namespace com::kest::map::tarnel::util::thread
