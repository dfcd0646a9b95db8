#include "tolv/base/java/util/Vector.h"

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/NoSuchElementException.h"
#include "tolv/base/java/util/VectorEnumerator.h"

namespace tolv::base::java::util {

using lang::ArrayIndexOutOfBoundsException;
using lang::ArrayIndexOutOfBoundsExceptionPtr;
using lang::MonitorGuard;
using lang::ObjectPtr;
using lang::String;

namespace {

[[noreturn]] void throwIndex(std::int32_t index) {
    throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(index));
}

[[noreturn]] void throwIndex(std::int32_t index, const char* relation, std::int32_t bound) {
    throw ArrayIndexOutOfBoundsExceptionPtr(
        new ArrayIndexOutOfBoundsException(String::valueOf(index) + relation + String::valueOf(bound)));
}

bool matches(const ObjectPtr& obj, const ObjectPtr& element) {
    return obj.isNull() ? element.isNull() : obj->equals(element);
}

}  // namespace

Vector::Vector() : Vector(10) {}

Vector::Vector(std::int32_t initialCapacity) {
    if (initialCapacity < 0) throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    elementData = new lang::ObjectArray(initialCapacity);
}

Vector::Vector(const Vector& other) : Extends(other) {
    MonitorGuard guard(const_cast<Vector*>(&other));
    const std::int32_t n = other.size();
    elementData = new lang::ObjectArray(n);
    for (std::int32_t i = 0; i < n; ++i) (*elementData)[i] = (*other.elementData)[i];
    setCount(n);
    capacityIncrement = other.capacityIncrement;
}

Vector::~Vector() = default;

std::int32_t Vector::size() const noexcept { return elementCount.load(std::memory_order_relaxed); }

bool Vector::isEmpty() const noexcept { return size() == 0; }

void Vector::grow(std::int32_t minCapacity) {
    const std::int32_t old = elementData->length;
    std::int64_t capacity = capacityIncrement > 0 ? std::int64_t{old} + capacityIncrement : std::int64_t{old} * 2;
    if (capacity < minCapacity) capacity = minCapacity;
    if (capacity > INT32_MAX) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    lang::ObjectArrayPtr grown(new lang::ObjectArray(static_cast<std::int32_t>(capacity)));
    const std::int32_t n = size();
    for (std::int32_t i = 0; i < n; ++i) (*grown)[i] = (*elementData)[i];
    elementData = grown;
}

void Vector::ensureRoomForOne() {
    if (elementData->length < size() + 1) grow(size() + 1);
}

ObjectPtr Vector::elementAt(std::int32_t index) {
    MonitorGuard guard(this);
    if (index >= size()) throwIndex(index, " >= ", size());
    if (index < 0) throwIndex(index, " < ", 0);
    return (*elementData)[index];
}

ObjectPtr Vector::get(std::int32_t index) { return elementAt(index); }

ObjectPtr Vector::lastElement() {
    MonitorGuard guard(this);
    if (size() == 0) throw NoSuchElementExceptionPtr(new NoSuchElementException());
    return (*elementData)[size() - 1];
}

void Vector::setElementAt(const ObjectPtr& obj, std::int32_t index) {
    MonitorGuard guard(this);
    if (index >= size()) throwIndex(index, " >= ", size());
    if (index < 0) throwIndex(index);
    (*elementData)[index] = obj;
}

void Vector::insertElementAt(const ObjectPtr& obj, std::int32_t index) {
    MonitorGuard guard(this);
    const std::int32_t n = size();
    if (index > n) throwIndex(index, " > ", n);
    if (index < 0) throwIndex(index);
    ensureRoomForOne();
    lang::System::arraycopy(elementData, index, elementData, index + 1, n - index);
    (*elementData)[index] = obj;
    setCount(n + 1);
}

void Vector::addElement(const ObjectPtr& obj) {
    MonitorGuard guard(this);
    ensureRoomForOne();
    const std::int32_t n = size();
    (*elementData)[n] = obj;
    setCount(n + 1);
}

void Vector::add(const ObjectPtr& obj) { addElement(obj); }

void Vector::removeElementAt(std::int32_t index) {
    MonitorGuard guard(this);
    const std::int32_t n = size();
    if (index >= n) throwIndex(index, " >= ", n);
    if (index < 0) throwIndex(index);
    const std::int32_t j = n - index - 1;
    if (j > 0) lang::System::arraycopy(elementData, index + 1, elementData, index, j);
    setCount(n - 1);
    (*elementData)[n - 1] = nullptr;
}

bool Vector::removeElement(const ObjectPtr& obj) {
    MonitorGuard guard(this);
    const std::int32_t i = indexOf(obj);
    if (i < 0) return false;
    removeElementAt(i);
    return true;
}

void Vector::removeAllElements() {
    MonitorGuard guard(this);
    const std::int32_t n = size();
    for (std::int32_t i = 0; i < n; ++i) (*elementData)[i] = nullptr;
    setCount(0);
}

void Vector::setSize(std::int32_t newSize) {
    MonitorGuard guard(this);
    if (newSize < 0) throwIndex(newSize);
    const std::int32_t n = size();
    if (newSize > n && newSize > elementData->length) {
        grow(newSize);
    } else {
        for (std::int32_t i = newSize; i < n; ++i) (*elementData)[i] = nullptr;
    }
    setCount(newSize);
}

void Vector::clear() { setSize(0); }

std::int32_t Vector::indexOf(const ObjectPtr& obj) { return indexOf(obj, 0); }

std::int32_t Vector::indexOf(const ObjectPtr& obj, std::int32_t index) {
    MonitorGuard guard(this);
    if (index < 0) throwIndex(index);
    for (std::int32_t i = index; i < size(); ++i) {
        if (matches(obj, (*elementData)[i])) return i;
    }
    return -1;
}

std::int32_t Vector::lastIndexOf(const ObjectPtr& obj) {
    const std::int32_t last = size() - 1;
    return lastIndexOf(obj, last);
}

std::int32_t Vector::lastIndexOf(const ObjectPtr& obj, std::int32_t index) {
    MonitorGuard guard(this);
    if (index >= size()) throwIndex(index, " >= ", size());
    for (std::int32_t i = index; i >= 0; --i) {
        if (matches(obj, (*elementData)[i])) return i;
    }
    return -1;
}

EnumerationPtr Vector::elements() {
    MonitorGuard guard(this);
    return EnumerationPtr(new VectorEnumerator(VectorPtr(this)));
}

void Vector::copyInto(const lang::ObjectArrayPtr& array) {
    MonitorGuard guard(this);
    if (array.isNull()) throw lang::NullPointerExceptionPtr(new lang::NullPointerException());
    const std::int32_t n = size();
    if (array->length < n) throwIndex(n - 1);
    for (std::int32_t i = n - 1; i >= 0; --i) (*array)[i] = (*elementData)[i];
}

ObjectPtr Vector::clone() {
    MonitorGuard guard(this);
    return Object::clone();
}

lang::StringPtr Vector::toString() {
    MonitorGuard guard(this);
    const std::int32_t n = size();
    EnumerationPtr e = elements();
    lang::StringBufferPtr buffer(new lang::StringBuffer());
    buffer->append(u'[');
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) buffer->append(String::fromUTF8(", "));
        buffer->append(String::valueOf(e->nextElement()));
    }
    buffer->append(u']');
    return buffer->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(Vector)

}  // namespace tolv::base::java::util
