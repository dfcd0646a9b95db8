#include "toolkit/feature/props/ArrayPropertySet.h"

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "toolkit/feature/props/ArrayPropertiesEnumeration.h"

namespace com::kest::map::tarnel::feature::props {

namespace lang = java::lang;
using lang::ObjectArray;
using lang::ObjectArrayPtr;
using lang::System;

ArrayPropertySet::~ArrayPropertySet() = default;

std::int32_t ArrayPropertySet::find(const lang::StringPtr& key) const {
    if (key.isNull()) return -1;
    const std::int32_t length = slotCount;
    // No two stored keys are equal, so the key object itself, where the caller stored it, is the
    // one equal key; this pass finds it without reading any stored key.
    for (std::int32_t i = 0; i + 1 < length; i += 2) {
        if (slots[i].get() == key.get()) return i;
    }
    for (std::int32_t i = 0; i + 1 < length; i += 2) {
        // The stored key decides equality; setProperty never stores a null one.
        if (slots[i]->equals(key)) return i;
    }
    return -1;
}

lang::ObjectPtr ArrayPropertySet::getProperty(const lang::StringPtr& key) {
    const std::int32_t at = find(key);
    return at < 0 ? lang::ObjectPtr() : slots[at + 1];
}

std::int32_t ArrayPropertySet::size() { return slotCount; }

java::util::EnumerationPtr ArrayPropertySet::keys() {
    return ArrayPropertiesEnumerationPtr(new ArrayPropertiesEnumeration(entries, 0));
}

java::util::EnumerationPtr ArrayPropertySet::elements() {
    return ArrayPropertiesEnumerationPtr(new ArrayPropertiesEnumeration(entries, 1));
}

void ArrayPropertySet::setProperty(const lang::StringPtr& key, const lang::ObjectPtr& value) {
    // A stored null key would fail every later lookup, which asks the stored key.
    ::com::kest::sdf::util::nonNull(key);
    const std::int32_t at = find(key);
    if (at >= 0) {
        slots[at + 1] = value;
        return;
    }
    const std::int32_t length = slotCount;
    const ObjectArrayPtr grown(new ObjectArray(length + 2));
    if (length > 0) System::arraycopy(entries, 0, grown, 0, length);
    grown->data[length] = key;
    grown->data[length + 1] = value;
    use(grown);
}

void ArrayPropertySet::removeProperty(const lang::StringPtr& key) {
    const std::int32_t at = find(key);
    if (at < 0) return;
    const std::int32_t length = slotCount;
    if (length == 2) {
        use(nullptr);
        return;
    }
    const ObjectArrayPtr shrunk(new ObjectArray(length - 2));
    if (at > 0) System::arraycopy(entries, 0, shrunk, 0, at);
    if (at + 2 < length) System::arraycopy(entries, at + 2, shrunk, at, length - at - 2);
    use(shrunk);
}

void ArrayPropertySet::clear() { use(nullptr); }

void ArrayPropertySet::use(const ObjectArrayPtr& array) {
    entries = array;
    slots = array.isNull() ? nullptr : array->data;
    slotCount = array.isNull() ? 0 : array->length;
}

lang::StringPtr ArrayPropertySet::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append('[');
    for (std::int32_t i = 0; i + 1 < slotCount; i += 2) {
        if (i > 0) text->append(',');
        text->append(slots[i])->append(':')->append(slots[i + 1]);
    }
    text->append(']');
    return text->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(ArrayPropertySet)

}  // namespace com::kest::map::tarnel::feature::props
