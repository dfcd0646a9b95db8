#include "toolkit/util/buffer/ObjectBuffer.h"

#include <utility>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/util/buffer/BufferGrowth.h"
#include "toolkit/util/buffer/JavaEnumeration.h"
#include "toolkit/util/buffer/SynchronizedEnumeration.h"

namespace com::kest::map::tarnel::util::buffer {

using ::com::kest::sdf::util::nonNull;
using ::com::kest::sdf::util::throwIndexOutOfBounds;
using java::lang::ObjectPtr;

ObjectBuffer::~ObjectBuffer() = default;

std::int32_t ObjectBuffer::used() const {
    if (array.isNull() || size < 0) return 0;
    return size < array->length ? size : array->length;
}

void ObjectBuffer::trimToSize() { setCapacity(size); }

void ObjectBuffer::reset() {
    size = 0;
    array = nullptr;
}

java::util::EnumerationPtr ObjectBuffer::elements() {
    return java::util::EnumerationPtr(new JavaEnumeration(ObjectBufferPtr(this)));
}

ObjectEnumerationPtr ObjectBuffer::objectEnumeration() {
    return ObjectEnumerationPtr(new SynchronizedEnumeration(ObjectBufferPtr(this)));
}

void ObjectBuffer::sort(const ObjectComparatorPtr& c) {
    if (size > 0) heapSort(c, size);
}

void ObjectBuffer::heapSort(const ObjectComparatorPtr& c, std::int32_t count) {
    if (count < 1) return;
    nonNull(c);
    if (array.isNull() || count > array->length) throwIndexOutOfBounds(count - 1);
    for (std::int32_t k = count / 2; k >= 1; --k) siftDown(c, k, count);
    do {
        std::swap(array->data[0], array->data[count - 1]);
        --count;
        siftDown(c, 1, count);
    } while (count > 1);
}

void ObjectBuffer::siftDown(const ObjectComparatorPtr& c, std::int32_t index, std::int32_t count) {
    if (count < 1 || index < 1) return;
    nonNull(c);
    if (array.isNull() || count > array->length) throwIndexOutOfBounds(count - 1);
    if (index > count) return;
    std::int32_t k = index;
    const ObjectPtr e = at(k);
    while (k <= count / 2) {
        std::int32_t j = 2 * k;
        if (j < count && c->compare(at(j), at(j + 1)) < 0) ++j;
        if (c->compare(e, at(j)) > 0) break;
        at(k) = at(j);
        k = j;
    }
    at(k) = e;
}

std::int32_t ObjectBuffer::copyInto(const java::lang::ObjectArrayPtr& dest) {
    std::int32_t n = used();
    if (nonNull(dest)->length < n) n = dest->length;
    for (std::int32_t i = 0; i < n; ++i) dest->data[i] = array->data[i];
    return n;
}

java::lang::StringPtr ObjectBuffer::toString() {
    java::lang::StringBufferPtr text(new java::lang::StringBuffer());
    text->append(u'[');
    const std::int32_t n = used();
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) text->append(u',');
        text->append(array->data[i]);
    }
    text->append(u']');
    return text->toString();
}

std::int32_t ObjectBuffer::add(const ObjectPtr& e) {
    if (array.isNull() || size >= array->length) ensureArrayCapacity(array, size, std::int64_t{size} + 1);
    array->data[size] = e;
    return size++;
}

std::int32_t ObjectBuffer::addAll(const ObjectBufferPtr& other) {
    const std::int32_t n = nonNull(other)->used();
    if (n > 0) {
        ensureArrayCapacity(array, size, std::int64_t{size} + n);
        // The other buffer may be this one: its array is read after the growth.
        for (std::int32_t i = 0; i < n; ++i) array->data[size + i] = other->array->data[i];
        size += n;
    }
    return size;
}

void ObjectBuffer::removeAt(std::int32_t index) {
    if (index < 0 || index >= used()) return;
    --size;
    for (std::int32_t i = index; i < size; ++i) array->data[i] = std::move(array->data[i + 1]);
    array->data[size] = nullptr;
}

void ObjectBuffer::remove(const ObjectPtr& e) {
    std::int32_t i = 0;
    while (i < used()) {
        if (array->data[i] == e) {
            removeAt(i);
        } else {
            ++i;
        }
    }
}

std::int32_t ObjectBuffer::indexOf(const ObjectPtr& e) const {
    const std::int32_t n = used();
    for (std::int32_t i = 0; i < n; ++i) {
        if (array->data[i] == e) return i;
    }
    return -1;
}

void ObjectBuffer::clear() {
    const std::int32_t n = used();
    for (std::int32_t i = 0; i < n; ++i) array->data[i] = nullptr;
    size = 0;
}

void ObjectBuffer::setSize(std::int32_t n) { setArraySize(array, size, n); }

void ObjectBuffer::ensureCapacity(std::int32_t minimum) { ensureArrayCapacity(array, size, minimum); }

void ObjectBuffer::setCapacity(std::int32_t n) { setArrayCapacity(array, size, n); }

TOLV_REGISTER_CLASS_AT_LOAD(ObjectBuffer)

}  // namespace com::kest::map::tarnel::util::buffer
