#include "toolkit/util/buffer/JavaEnumeration.h"

#include "sdf/util/ArgumentChecks.h"

namespace com::kest::map::tarnel::util::buffer {

JavaEnumeration::JavaEnumeration(const ObjectBufferPtr& walked)
    : buffer(::com::kest::sdf::util::nonNull(walked)) {}

JavaEnumeration::~JavaEnumeration() = default;

bool JavaEnumeration::hasMoreElements() { return position < buffer->size; }

java::lang::ObjectPtr JavaEnumeration::nextElement() {
    const java::lang::ObjectArrayPtr& array = buffer->array;
    if (position < 0 || position >= buffer->size || array.isNull() || position >= array->length) {
        return java::lang::ObjectPtr();
    }
    return array->data[position++];
}

TOLV_REGISTER_CLASS_AT_LOAD(JavaEnumeration)

}  // namespace com::kest::map::tarnel::util::buffer
