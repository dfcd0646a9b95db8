#include "toolkit/feature/props/ArrayPropertiesEnumeration.h"

#include <cstdint>

#include "tolv/base/java/util/NoSuchElementException.h"

namespace com::kest::map::tarnel::feature::props {

ArrayPropertiesEnumeration::ArrayPropertiesEnumeration(const java::lang::ObjectArrayPtr& walked, std::int32_t start)
    : entries(walked), index(start) {}

ArrayPropertiesEnumeration::~ArrayPropertiesEnumeration() = default;

bool ArrayPropertiesEnumeration::hasMoreElements() {
    return !entries.isNull() && index >= 0 && index < entries->length;
}

java::lang::ObjectPtr ArrayPropertiesEnumeration::nextElement() {
    if (!hasMoreElements()) {
        throw java::util::NoSuchElementExceptionPtr(new java::util::NoSuchElementException());
    }
    const java::lang::ObjectPtr element = entries->data[index];
    // Stops at the int range's end, which lies past every array.
    index = index < INT32_MAX - 2 ? index + 2 : INT32_MAX;
    return element;
}

TOLV_REGISTER_CLASS_AT_LOAD(ArrayPropertiesEnumeration)

}  // namespace com::kest::map::tarnel::feature::props
