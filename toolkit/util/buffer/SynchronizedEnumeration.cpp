#include "toolkit/util/buffer/SynchronizedEnumeration.h"

#include <limits>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace com::kest::map::tarnel::util::buffer {

SynchronizedEnumeration::SynchronizedEnumeration(const ObjectBufferPtr& walked)
    : buffer(::com::kest::sdf::util::nonNull(walked)) {}

SynchronizedEnumeration::~SynchronizedEnumeration() = default;

java::lang::ObjectPtr SynchronizedEnumeration::nextElement() {
    java::lang::MonitorGuard guard(buffer);
    if (position < std::numeric_limits<std::int32_t>::max()) ++position;
    const java::lang::ObjectArrayPtr& array = buffer->array;
    if (position >= buffer->size || array.isNull() || position >= array->length)
        return java::lang::ObjectPtr();
    return array->data[position];
}

TOLV_REGISTER_CLASS_AT_LOAD(SynchronizedEnumeration)

}  // namespace com::kest::map::tarnel::util::buffer
